// Record: one of a batch's records, read where it lies until somebody changes it, or values of its own.
//
// It holds plain values only: an object is refused with DISP_E_BADVARTYPE.

#pragma once

#include <memory>

#include "hxlov/report_objects.h"
#include "model/persistent.h"
#include "records/packed_records.h"

namespace hxlov::engine {

class RecordValues {
public:
    /// `records` must not change while anything else holds them.
    void pointAt(const std::shared_ptr<const PackedRecords>& records, std::size_t index) noexcept {
        // Copying the pointer would touch a count that other threads may share.
        if (m_packed != records) m_packed = records;
        m_index = index;
        m_own.clear();
    }

    std::size_t size() const noexcept { return m_packed ? m_packed->width() : m_own.size(); }
    CComVariant operator[](std::size_t column) const {
        return m_packed ? m_packed->value(m_index, column) : m_own[column];
    }

    /// The values, from now on this object's own.
    std::vector<CComVariant>& own();

    PackedRecords packed() const;
    CComBSTR toText() const { return CComBSTR(packed().text()); }
    static RecordValues fromText(std::u16string_view text);

    bool operator==(const RecordValues& other) const { return packed().text() == other.packed().text(); }

private:
    std::shared_ptr<const PackedRecords> m_packed;
    std::size_t m_index = 0;
    std::vector<CComVariant> m_own;
};

class Record final : public model::Persistent<Record, IOHXRecord> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.Record";
    static constexpr auto members() { return std::tuple(model::Member{u"Values", &Record::m_values, model::AsText{}}); }

    RecordValues& values() noexcept { return m_values; }

    HRESULT get_Count(LONG* count) override { return model::getCount(m_values, count); }
    HRESULT get_Item(LONG index, VARIANT* value) override;
    HRESULT put_Item(LONG index, VARIANT value) override;
    HRESULT get__NewEnum(IUnknown** enumerator) override;
    HRESULT Add(VARIANT value) override { return Insert(static_cast<LONG>(m_values.size()), &value); }
    HRESULT Insert(LONG index, const VARIANT* value) override;
    HRESULT Remove(LONG index) override;
    HRESULT RemoveAll() override;
    HRESULT EnsureCapacity(LONG capacity) override;
    HRESULT BindItem(LONG index, VARIANT* value) override;

private:
    std::size_t checked(LONG index) const;

    RecordValues m_values;
};

}  // namespace hxlov::engine
