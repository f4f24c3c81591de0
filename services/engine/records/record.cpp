/*
 * Values lie either in shared packed records, found by a pointer and an index, or in a vector of
 * the object's own. Reading by index works on both. Changes go through own(), which unpacks the
 * values once and lets go of the shared records, so nobody else sees them.
 */
#include "records/record.h"

namespace hxlov::engine {
namespace {

CComVariant plainCopy(const VARIANT& value) {
    CComVariant copy;
    throwIfFailed(VariantCopyInd(&copy, &value));
    if (copy.vt == VT_UNKNOWN || copy.vt == VT_DISPATCH) {
        throwError(DISP_E_BADVARTYPE, u"A record holds only plain values.");
    }
    return copy;
}

}  // namespace

std::vector<CComVariant>& RecordValues::own() {
    // The values are gathered aside because size() and operator[] still read through m_packed. If
    // one throws, nothing has changed yet.
    if (m_packed) {
        std::vector<CComVariant> values;
        for (std::size_t column = 0; column < size(); ++column) values.push_back((*this)[column]);
        m_own = std::move(values);
        m_packed.reset();
    }
    return m_own;
}

PackedRecords RecordValues::packed() const {
    // Encodes the values anew even when they are shared, since the batch's text holds its other
    // records too.
    PackedRecords record(size());
    for (std::size_t column = 0; column < size(); ++column) record.addValue((*this)[column]);
    return record;
}

RecordValues RecordValues::fromText(std::u16string_view text) {
    const auto records = std::make_shared<const PackedRecords>(PackedRecords::parse(text));
    if (records->size() > 1) throwError(E_INVALIDARG, u"The values of one record are those of several.");
    RecordValues values;
    if (records->size() == 1) values.pointAt(records, 0);
    return values;
}

std::size_t Record::checked(LONG index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_values.size()) throw _com_error(DISP_E_BADINDEX);
    return index;
}

HRESULT Record::get_Item(LONG index, VARIANT* value) {
    return comMethod(value, [&] { return m_values[checked(index)]; });
}

HRESULT Record::put_Item(LONG index, VARIANT value) {
    // The right side of an assignment is evaluated first, so a refused value throws before own()
    // unpacks anything.
    return comMethod([&] { m_values.own()[checked(index)] = plainCopy(value); });
}

HRESULT Record::get__NewEnum(IUnknown** enumerator) {
    return comMethod(enumerator, [&] { return enumerate(m_values.own()); });
}

HRESULT Record::Insert(LONG index, const VARIANT* value) {
    return comMethod([&] { return model::insertAt(m_values.own(), index, plainCopy(*required(value))); });
}

HRESULT Record::Remove(LONG index) {
    return comMethod([&] { return model::removeAt(m_values.own(), index); });
}

HRESULT Record::RemoveAll() {
    m_values = {};
    return S_OK;
}

HRESULT Record::EnsureCapacity(LONG capacity) {
    return comMethod([&] { return model::ensureCapacity(m_values.own(), capacity); });
}

HRESULT Record::BindItem(LONG index, VARIANT* value) {
    // The assignment copies the VARIANT's bits, so a string in it still belongs to the record. It
    // must therefore come from own(): the temporary that operator[] returns would free it at once.
    // A bad index leaves the result VT_EMPTY.
    return comMethod([&] {
        *required(value) = {};
        *value = m_values.own()[checked(index)];
    });
}

}  // namespace hxlov::engine
