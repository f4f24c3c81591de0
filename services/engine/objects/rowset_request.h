// What a rowset is asked for with: the rows by a group path, the columns by metadata.

#pragma once

#include "hxlov/rowsets.h"
#include "objects/fields.h"
#include "objects/path_text.h"

namespace hxlov::engine {

/// The segments are held by value, so that a shallow clone can be extended on its own.
class GroupPath final : public model::Persistent<GroupPath, IOHXGroupPath> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.GroupPath";
    static constexpr auto members() {
        return std::tuple(Member{u"LevelIndex", &GroupPath::m_levelIndex}, Member{u"Segment", &GroupPath::m_segments});
    }

    HRESULT get_LevelIndex(LONG* value) override { return copyOut(m_levelIndex, value); }
    HRESULT put_LevelIndex(LONG value) override { return copyIn(m_levelIndex, value); }

    HRESULT get_Segments(IOHXStrings** segments) override {
        return comMethod(segments, [&] { return make<Strings>(m_segments); });
    }

    HRESULT put_Segments(IOHXStrings* segments) override {
        return comMethod([&] { m_segments = items(segments); });
    }

    HRESULT AddSegment(VARIANT segment) override {
        if ((segment.vt & ~VT_BYREF) != VT_BSTR) return DISP_E_TYPEMISMATCH;
        return comMethod([&] { return model::append(m_segments, changeType(segment, VT_BSTR).bstrVal); });
    }

    HRESULT SetPathText(BSTR text) override {
        return comMethod([&] { m_segments = parsePathText(viewOf(text)); });
    }

private:
    LONG m_levelIndex = -1;
    std::vector<CComBSTR> m_segments;
};

class RowsetMetaData final : public model::Persistent<RowsetMetaData, IOHXRowsetMetaData> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.RowsetMetaData";
    static constexpr auto members() { return std::tuple(Member{u"Fields", &RowsetMetaData::m_fields}); }

    HRESULT get_Fields(IOHXFields** value) override { return copyOut(m_fields, value); }
    HRESULT put_Fields(IOHXFields* value) override { return copyIn(m_fields, value); }

private:
    CComPtr<IOHXFields> m_fields = make<Fields>();
};

}  // namespace hxlov::engine
