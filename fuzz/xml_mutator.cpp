// Mutations for libFuzzer that keep an XML document well-formed. Its own seldom get an input past the parser.

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Supplied by libFuzzer: changes the bytes in place, lets them grow to maxSize at most, and
// returns the new size.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* bytes, std::size_t size, std::size_t maxSize);

namespace {

struct Piece {
    std::size_t start = 0;
    std::size_t size = 0;
};

// Keeps a stack of start tags and closes the innermost at each end tag, so inner elements come
// first: <a><b/></a> gives {3, 4} and then {0, 11}.
std::vector<Piece> elementsOf(const std::string& xml) {
    std::vector<Piece> elements;
    std::vector<std::size_t> open;
    // A search from npos finds nothing, so the loop ends as soon as either bracket is missing.
    for (std::size_t tag = xml.find('<'), end; (end = xml.find('>', tag)) != xml.npos; tag = xml.find('<', end)) {
        const bool isEndTag = xml[tag + 1] == '/';
        if (!isEndTag) open.push_back(tag);
        // Names are not compared, and an end tag with nothing open is passed over.
        if ((isEndTag || xml[end - 1] == '/') && !open.empty()) {
            elements.push_back({open.back(), end + 1 - open.back()});
            open.pop_back();
        }
    }
    return elements;
}

/// The values of the attributes, and the texts of the elements.
std::vector<Piece> valuesOf(const std::string& xml) {
    std::vector<Piece> values;
    for (std::size_t start = 2; start < xml.size(); ++start) {
        // In <a b="c"> the value starts at 6, just after the two characters looked for, and has
        // size 1. An empty attribute value gives a piece of size 0, which can still grow.
        const bool isAttribute = xml.compare(start - 2, 2, "=\"") == 0;
        if (!isAttribute && (xml[start - 1] != '>' || xml[start] == '<' || xml[start] == '\n')) continue;
        // A value that is never closed runs to the end of the document.
        values.push_back({start, std::min(xml.find(isAttribute ? '"' : '<', start), xml.size()) - start});
    }
    return values;
}

// Works on its own copy of the document. All chance comes from the seed, so the same input and
// seed repeat the same choices. A Piece holds offsets, which are stale once m_xml changes.
class Mutator {
public:
    Mutator(const std::uint8_t* bytes, std::size_t size, unsigned seed) : m_xml(bytes, bytes + size), m_random(seed) {}

    /// Puts a value or an element of `donor` into the document.
    void graft(const std::string& donor) {
        // Both pieces are of one kind, values one time in three and otherwise elements, so that an
        // element does not land inside an attribute.
        const auto piecesOf = below(3) == 0 ? valuesOf : elementsOf;
        const Piece from = oneOf(piecesOf(donor));
        const Piece to = oneOf(piecesOf(m_xml));
        // Half the time the factor is 0 and the piece goes in before the target; otherwise it
        // replaces it.
        m_xml.replace(to.start, below(2) * to.size, donor, from.start, from.size);
    }

    void mutate() {
        // Of eight equal chances, one changes raw bytes anywhere, one removes an element, two
        // graft the document onto itself and four change a value.
        switch (below(8)) {
            case 0: return mutateBytes({0, m_xml.size()});
            case 1: return remove(oneOf(elementsOf(m_xml)));
            case 2:
            case 3: return graft(std::string(m_xml));
            default: return mutateBytes(oneOf(valuesOf(m_xml)));
        }
    }

    std::size_t copyTo(std::uint8_t* bytes, std::size_t maxSize) const {
        return m_xml.copy(reinterpret_cast<char*>(bytes), maxSize);
    }

private:
    // The limit must not be 0, which is why oneOf handles an empty list itself.
    std::size_t below(std::size_t limit) { return m_random() % limit; }
    Piece oneOf(const std::vector<Piece>& pieces) { return pieces.empty() ? Piece{} : pieces[below(pieces.size())]; }

    void remove(Piece piece) { m_xml.erase(piece.start, piece.size); }

    void mutateBytes(Piece piece) {
        constexpr std::size_t kRoomToGrow = 64;
        // The padding is only room to grow: a value of 1 byte is passed with size 1 and limit 65,
        // and resize then drops what was not used.
        std::string text = m_xml.substr(piece.start, piece.size) + std::string(kRoomToGrow, '\0');
        text.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(text.data()), piece.size, text.size()));
        m_xml.replace(piece.start, piece.size, text);
    }

    std::string m_xml;
    std::mt19937 m_random;
};

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* bytes, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    Mutator mutator(bytes, size, seed);
    mutator.mutate();
    return mutator.copyTo(bytes, maxSize);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* bytes, std::size_t size, const std::uint8_t* donor,
                                                 std::size_t donorSize, std::uint8_t* result, std::size_t maxSize,
                                                 unsigned seed) {
    // Only the first document is changed; the donor just lends a piece, and the outcome is cut at
    // maxSize.
    Mutator mutator(bytes, size, seed);
    mutator.graft(std::string(donor, donor + donorSize));
    return mutator.copyTo(result, maxSize);
}
