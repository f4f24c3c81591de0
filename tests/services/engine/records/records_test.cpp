/*
 * Builds records, batches and cursors through their COM interfaces and checks that values survive
 * serialization, that parts stay independent of their source, and that a cursor behaves at both
 * ends. The helpers build on each other: records fill batches, batches feed a cursor, and
 * afterTheWire() sends an object through XML and back. They throw when a step fails, so a test
 * never goes on with a half-built object. One test skips the interfaces and hands packed text
 * straight to the parser.
 */
#include <cmath>
#include <limits>

#include "hxlov/rowsets.h"
#include "hxlov/serialization.h"
#include "lists/lists.h"
#include "records/packed_records.h"
#include "support/com.h"

namespace hxlov::test {
namespace {

using namespace std::string_view_literals;

class Records : public testing::Test {
protected:
    static void SetUpTestSuite() { registerComponents({"hxengine"}); }
};

CComPtr<IOHXRecord> record(const std::vector<Value>& list) {
    auto made = create<IOHXRecord>(CLSID_Record);
    for (const Value& value : list) throwIfFailed(made->Add(value));
    return made;
}

CComPtr<IOHXRecordBatch> batch(const std::vector<std::vector<Value>>& rows) {
    auto made = create<IOHXRecordBatch>(CLSID_RecordBatch);
    for (const auto& row : rows) throwIfFailed(made->AddRecord(record(row)));
    return made;
}

CComPtr<IOHXRowsetCursor> cursorOver(const std::vector<CComPtr<IOHXRecordBatch>>& batches) {
    auto cursor = create<IOHXRowsetCursor>(CLSID_RowsetCursor);
    for (const auto& each : batches) throwIfFailed(cursor->AppendRecordBatch(each));
    return cursor;
}

// The same stream is written and then read, with no seek between the two calls. The result is
// asked for the interface that the caller passed in, so one helper serves records and rowsets
// alike.
template <class I>
CComPtr<I> afterTheWire(const CComPtr<I>& object) {
    const auto serializer = create<IXmlStreamSerializer>(CLSID_XmlStreamSerializer);
    const auto stream = create<IStream>(CLSID_MemoryStream);
    throwIfFailed(serializer->put_ObjectCreator(create<IXmlObjectCreator>(CLSID_XmlObjectCreator)));
    throwIfFailed(serializer->Serialize(query<IHXXmlSerializer>(object), stream, 7));
    return query<I>(get(serializer, &IXmlStreamSerializer::Deserialize, stream));
}

TEST_F(Records, EveryValueCrossesTheWireUnchanged) {
    // Each value sits at an edge. The second text imitates markup and the packed form's own
    // separators and escapes. The third holds a null, a lone surrogate and U+FFFF, which XML 1.0
    // does not allow, and needs the sv suffix because a plain literal would end at its leading
    // null. The sum 0.1 + 0.2 needs 17 significant digits, 28 is the largest scale of a DECIMAL,
    // and the fraction of a negative OLE date counts forward, so -1.25 is six in the morning of
    // the day before day zero.
    const std::vector<Value> sent = {
        CComVariant(),
        CComVariant(VT_NULL),
        "",
        " <a&b>;\\003b\\ ",
        CComVariant(u"\0\r\n\t\xD800 \xFFFF\U0001F600"sv),
        -7,
        changeType(Value(-7), VT_I2),
        std::numeric_limits<LONGLONG>::min(),
        0.1 + 0.2,
        true,
        CComVariant(CY{-12345}),
        CComVariant(DECIMAL{28, DECIMAL_NEG, 0xFFFFFFFF, 2, 3}),
        CComVariant::fromDate(-1.25),
    };
    const auto list = create<IOHXRecordBatchList>(CLSID_RecordBatchList);
    // An empty batch goes first, so the full one must keep its place at index 1 and the empty one
    // must not be dropped on the way.
    ASSERT_OK(list->Add(batch({})));
    ASSERT_OK(list->Add(batch({sent, sent})));
    const auto rowset = create<IOHXRecordBatches>(CLSID_RecordBatches);
    // A rowset without a list must come back without one, not with an empty list.
    EXPECT_FALSE(get(afterTheWire(rowset), &IOHXRecordBatches::get_RecordBatches));
    ASSERT_OK(rowset->put_RecordBatches(list));

    const auto arrived = afterTheWire(rowset);
    EXPECT_TRUE(get(rowset, &IOHXRecordBatches::Equals, arrived));
    const auto last = items(get(arrived, &IOHXRecordBatches::get_RecordBatches)).at(1);
    const std::vector<CComVariant> expected(sent.begin(), sent.end());
    EXPECT_EQ(items(get(last, &IOHXRecordBatch::get_Record, 1)), expected);
    EXPECT_EQ(items(afterTheWire(record(sent))), expected);
}

TEST_F(Records, MalformedPackingIsRefused) {
    // The leading 2 is the number of columns, so the third cell is row 1, column 0. In it \003b is
    // an escape of four hex digits for the semicolon, which would otherwise end the cell: a\003bb
    // reads as "a;b".
    EXPECT_EQ(engine::PackedRecords::parse(u"2;ISpain;D2a;Ia\\003bb;B;").value(1, 0), Value("a;b"));
    // Among the broken rules are a missing, zero, negative or huge column count, cells that do not
    // fill a row, a missing last semicolon, and an escape with fewer than four hex digits. The low
    // byte of U+4049 equals the letter I, so a parser that narrowed characters to bytes would
    // wrongly accept that text.
    for (const std::u16string_view text : {u"",
                                           u"2",
                                           u";",
                                           u"-1;",
                                           u"99999999999999999999;",
                                           u"999999999;B;",
                                           u"0;B;",
                                           u"2;B;",
                                           u"1;B",
                                           u"1;;",
                                           u"1;B0;",
                                           u"1;J1;",
                                           u"1;\u4049x;",
                                           u"1;D123456789;",
                                           u"1;Dx;",
                                           u"1;Ia\\12;",
                                           u"1;Ia\\123g;",
                                           u"1;I\n;",
                                           u"1;O1d000000000000000000000000;",
                                           u"1;O100000000000000000000000000;"}) {
        EXPECT_HR(comMethod([&] { engine::PackedRecords::parse(text); }), E_INVALIDARG) << toUtf8(text);
    }
}

TEST_F(Records, ABatchTakesEqualPlainRecordsAndHandsOutIndependentParts) {
    const auto whole = batch({{1, "a"}, {2, "b"}, {3, "c"}});
    // The batch already holds records of two fields, so one with a single field does not fit. An
    // interface pointer is no plain value, and the record itself turns it away.
    EXPECT_HR(whole->AddRecord(record({4})), E_INVALIDARG);
    EXPECT_HR(record({})->Add(CComVariant(static_cast<IDispatch*>(whole))), DISP_E_BADVARTYPE);

    const auto part = [&](LONG first, LONG count) {
        return get(whole, &IOHXRecordBatch::GetRecordBatch, first, count);
    };
    // A count of 0 means up to the end: part(2, 0) is the third row, part(0, 0) all three, and
    // part(3, 0), starting just past the last row, is empty but valid. The parts are taken before
    // the two changes below, so neither the fourth row nor the 9 may show up in them.
    const auto cursor = cursorOver({part(1, 1), part(3, 0), part(2, 0), part(0, 0)});
    ASSERT_OK(whole->AddRecord(record({4, "d"})));
    ASSERT_OK(get(whole, &IOHXRecordBatch::get_Record, 0)->put_Item(0, Value(9)));
    EXPECT_EQ(rowsOf(cursor), (Rows{{"2", "b"}, {"3", "c"}, {"1", "a"}, {"2", "b"}, {"3", "c"}}));

    CComPtr<IOHXRecordBatch> none;
    // The batch has four records by now, so 5 lies past the end, and from index 1 only three are
    // left, one fewer than the 4 asked for. Adding 1 to 0x7FFFFFFF would overflow a LONG, so the
    // bounds check must not rely on that sum.
    for (const auto& [first, count] : {std::pair{-1, 0}, {5, 0}, {1, 4}, {1, -1}, {1, 0x7FFFFFFF}}) {
        EXPECT_HR(whole->GetRecordBatch(first, count, none.put()), DISP_E_BADINDEX) << first << ' ' << count;
    }
}

TEST_F(Records, TheCursorMovesBothWaysAndKnowsItsEnds) {
    const auto cursor = cursorOver({batch({{"a"}}), batch({{"b"}, {"c"}})});
    // Puts the whole state into one text: the record number, the first value or "-" when there is
    // no current record, and EOF if set.
    const auto position = [&] {
        CComPtr<IOHXRecord> current;
        const std::string value = SUCCEEDED(cursor->get_CurrentRecord(current.put())) ? rowOf(current).at(0) : "-";
        return std::to_string(get(cursor, &IOHXCursor::get_CurrentRecordNumber)) + value +
               (get(cursor, &IOHXCursor::get_IsEOF) ? " EOF" : "");
    };
    // The move has its own statement so that position() is read after it.
    const auto move = [&](auto method) {
        const bool more = get(cursor, method);
        return (more ? "to " : "stop ") + position();
    };

    // A cursor starts at 0, before the first record. Going back from record 1 stops there, while
    // going on from record 3 leads to 4, one past the end, where it stays until a move back. A
    // failed MoveTo leaves the position alone.
    EXPECT_EQ(position(), "0-");
    EXPECT_EQ(move(&IOHXCursor::MoveNext), "to 1a");
    EXPECT_EQ(move(&IOHXCursor::MovePrevious), "stop 1a");
    EXPECT_OK(cursor->MoveLast());
    EXPECT_EQ(move(&IOHXCursor::MoveNext), "stop 4- EOF");
    EXPECT_EQ(move(&IOHXCursor::MoveNext), "stop 4- EOF");
    EXPECT_EQ(move(&IOHXCursor::MovePrevious), "to 3c");
    EXPECT_OK(cursor->MoveTo(2, 0));
    EXPECT_HR(cursor->MoveTo(4, 0), DISP_E_BADINDEX);
    EXPECT_EQ(position(), "2b");

    EXPECT_OK(cursor->Clear());
    EXPECT_OK(cursor->MoveFirst());
    EXPECT_EQ(move(&IOHXCursor::MoveNext), "stop 0- EOF");
}

TEST_F(Records, ARecordThatIsKeptStaysAsItWasAndOneLetGoIsUsedAgain) {
    auto cursor = cursorOver({batch({{"a"}, {"b"}, {"c"}})});
    const auto at = [&](LONG number) {
        throwIfFailed(cursor->MoveTo(number, 0));
        return get(cursor, &IOHXCursor::get_CurrentRecord);
    };

    auto changed = at(1);
    ASSERT_OK(changed->Add(Value(7)));
    // This gives up the test's reference to the record, and the raw pointer is kept only to
    // compare addresses. The next record from the cursor must be the same object, without the 7
    // that was added to it.
    const IOHXRecord* const address = std::exchange(changed, nullptr);
    // All four are held at once, so the cursor may not reuse any of them for the next position.
    const std::vector kept = {at(1), at(2), at(3), at(2)};
    EXPECT_EQ(kept[0].get(), address);

    VARIANT bound;
    ASSERT_OK(kept[1]->BindItem(0, &bound));
    // The kept records and the bound value must outlive the cursor they came from.
    cursor = nullptr;
    EXPECT_EQ((Rows{rowOf(kept[0]), rowOf(kept[1]), rowOf(kept[2])}), (Rows{{"a"}, {"b"}, {"c"}}));
    EXPECT_EQ(cellText(bound), "b");
    EXPECT_TRUE(get(kept[1], &IOHXRecord::Equals, kept[3]));
    EXPECT_FALSE(get(kept[1], &IOHXRecord::Equals, kept[2]));
    EXPECT_HR(kept[0]->get_Item(1, CComVariant().put()), DISP_E_BADINDEX);
}

}  // namespace
}  // namespace hxlov::test
