// The report engine's rowsets: which rows are wanted, which columns, and the records that come back.

#pragma once

#include "hxlov/query.h"

/// Selects rows by the values of the report's groups. A segment is a field's name, "[", a value's text and "]".
/// Segments of one level are alternatives, those of different levels all apply, and the value "*" means every value.
struct IOHXGroupPath : hxlov::ModelObject<IOHXGroupPath, "632B0EDC-6F89-4128-BFD9-855A71A590FB"_guid> {
    /// -1, or the level whose values are wanted; at -1 the rowset's first field says which that is.
    virtual HRESULT get_LevelIndex(LONG* level) = 0;
    virtual HRESULT put_LevelIndex(LONG level) = 0;
    /// The segments go in and out as copies, and even a shallow clone has its own.
    virtual HRESULT get_Segments(IOHXStrings** segments) = 0;
    virtual HRESULT put_Segments(IOHXStrings* segments) = 0;
    virtual HRESULT AddSegment(VARIANT segment) = 0;
    /// Replaces the segments by those in "/Country[Spain]/Type[Province]". The first "/" is optional, and "]]" in a
    /// value stands for "]".
    virtual HRESULT SetPathText(BSTR text) = 0;
};

/// The columns of a rowset: the field of one level, then description fields of that level.
struct IOHXRowsetMetaData : hxlov::ModelObject<IOHXRowsetMetaData, "E11BC467-152F-4066-AD03-15F7E0EF578B"_guid> {
    virtual HRESULT get_Fields(IOHXFields** fields) = 0;
    virtual HRESULT put_Fields(IOHXFields* fields) = 0;
};

/// Records of equal length, stored compactly.
struct IOHXRecordBatch : hxlov::ModelObject<IOHXRecordBatch, "4B5B75B8-C890-4680-94D4-F72B5C17C734"_guid> {
    virtual HRESULT get_RecordCount(LONG* count) = 0;
    /// Changing the record does not change the batch.
    virtual HRESULT get_Record(LONG index, IOHXRecord** record) = 0;
    virtual HRESULT AddRecord(IOHXRecord* record) = 0;
    /// `count` records from `first` on; a count of 0 means all the rest.
    virtual HRESULT GetRecordBatch(LONG first, LONG count, IOHXRecordBatch** batch) = 0;
};

struct IOHXRecordBatchList
    : hxlov::ModelCollection<IOHXRecordBatchList, IOHXRecordBatch, "21C49030-B275-49E6-9DDF-6C03CC4E45B5"_guid> {};

/// One rowset on the wire. A new one has no list.
struct IOHXRecordBatches : hxlov::ModelObject<IOHXRecordBatches, "BAFE807D-7874-4EA9-BCE2-6EF139758211"_guid> {
    virtual HRESULT get_RecordBatches(IOHXRecordBatchList** batches) = 0;
    virtual HRESULT put_RecordBatches(IOHXRecordBatchList* batches) = 0;
};

/// A cursor over the batches appended to it. It starts before the first record, at number 0, and so it does again
/// after Clear. Without any record, MoveFirst succeeds and IsEOF is true.
struct IOHXRowsetCursor : hxlov::Extends<IOHXCursor, "36DCFD96-1064-425E-9D6F-DA9C91A07A6B"_guid> {
    virtual HRESULT AppendRecordBatch(IOHXRecordBatch* batch) = 0;
    virtual HRESULT Clear() = 0;
};

/// A rowset that is still in the database. It may be read on any thread, by one at a time, and it occupies its
/// report's connection until it is read to the end or released. A rowset opened meanwhile gets a connection of its own.
struct IRowsetReader : hxlov::Extends<IUnknown, "1B911240-CB38-4F4B-B288-500C443824A9"_guid> {
    /// The next records: at most `maxRecords`, and no further one once they take `maxBytes`. S_FALSE when none follow
    /// them. A failure of the database is a failure here, never an early end.
    virtual HRESULT Read(LONG maxRecords, LONG maxBytes, IOHXRecordBatch** batch) = 0;
};

inline constexpr CLSID CLSID_GroupPath = "6E23093A-CBC3-4691-A634-79B1004FBC30"_guid;
inline constexpr CLSID CLSID_RowsetMetaData = "30EB421B-8A5D-4D20-80CE-DD31BABDA185"_guid;
inline constexpr CLSID CLSID_RecordBatch = "86F2AD7B-2DBE-4DF1-A636-24B46C3004EF"_guid;
inline constexpr CLSID CLSID_RecordBatchList = "37BA3CDF-B510-4E58-A71E-581F63D933B8"_guid;
inline constexpr CLSID CLSID_RecordBatches = "45EEB86C-11D9-43A4-9DFD-417327E925CA"_guid;
inline constexpr CLSID CLSID_RowsetCursor = "F3520780-F0AF-4BAC-8C89-4A985CA2F8A4"_guid;
