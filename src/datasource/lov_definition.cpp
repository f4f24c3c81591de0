/*
 * Loads the definition of a list from its repository object into a LovDefinition.
 * loadDefinitionRecord reads the name, description and connection itself and leaves the levels to
 * LevelReader. The reader's constructor gathers the objects that the list refers to in a bag keyed
 * by CUID, and its methods then build fields, description fields and sort types from that bag. A
 * level whose object is absent is dropped from all three results, so that one position means the
 * same level in each.
 */
#include "datasource/lov_definition.h"

#include "com/activation.h"
#include "datasource/group_paths.h"
#include "datasource/repository_properties.h"
#include "win32/text.h"

namespace hxlov {
namespace {

constexpr std::u16string_view kName = u"KP_NAME";
constexpr std::u16string_view kDescription = u"KP_DESCRIPTION";
constexpr std::u16string_view kMetadata = u"KP_METADATA_PROPERTIES";
constexpr std::u16string_view kChildren = u"KP_METADATA_CHILDREN";

/// Reads the levels of one list, from the objects that it refers to.
class LevelReader {
public:
    explicit LevelReader(ISVaultobj* lovObject) : m_list(lovObject), m_levels(m_list.texts(kChildren)) {
        // A copy, because the descendants added next must be fetched but are not levels. m_levels
        // has to keep just the levels, in their order.
        std::vector<CComBSTR> cuids = m_levels;
        for (CComBSTR& cuid : m_list.texts(u"KP_METADATA_ALL_DESCENDANTS")) cuids.push_back(std::move(cuid));

        for (const auto& object : getReferencedObjects(lovObject, cuids)) {
            const CComBSTR cuid = get(object, &ISVaultobj::GetCUID);
            // The same CUID may be listed both as a level and as a descendant; the first object
            // under it is kept.
            if (get(m_objects, &IOHXPropertyBag::Contains, cuid)) continue;
            // The bag holds variants, so the object goes in as an IDispatch, and `find` queries it
            // for ISVaultobj again.
            throwIfFailed(m_objects->Add(cuid, CComVariant(static_cast<IDispatch*>(object))));
        }
    }

    CComPtr<IOHXFields> fields() const { return buildFields(m_levels); }

    CComPtr<IOHXObjects> descriptionFields() const {
        return forEachLevel(u"WP_KP_METADATA_LOV_FIELD_DESC", [&](const RepositoryProperties& entries, LONG level) {
            // Description entries are keyed from 1 while levels count from 0, so level 0 reads
            // entry "1". The sort entries in sortTypes are keyed from 0 and need no such shift.
            const RepositoryProperties entry = entries.nested(toText(level + 1));
            entry.nestedAt(1);  // Not needed, but an entry without it is malformed.
            // A description whose object is absent is left out, so a level may get a shorter or an
            // empty collection, but never a null one.
            return buildFields(entry.texts(kChildren));
        });
    }

    CComPtr<IOHXObjects> sortTypes() const {
        return forEachLevel(u"WP_KP_METADATA_LOV_FIELD_SORTS", [](const RepositoryProperties& sorts, LONG level) {
            const LONG sortType = sorts.number(toText(level));
            auto bag = create<IOHXPropertyBag>(CLSID_PropertyBag);
            // buildGroupPaths reads the sort order back from the bag under this same key.
            throwIfFailed(bag->put_LongValue(CComBSTR(kFieldSortType), sortType));
            return bag;
        });
    }

private:
    /// Null when the repository has no such object.
    CComPtr<ISVaultobj> find(BSTR cuid) const {
        return tryQuery<ISVaultobj>(objectOf(get(m_objects, &IOHXPropertyBag::get_Item, cuid)));
    }

    /// What `read` makes of each item of the list `name`, but for those of missing levels. Levels count from 0.
    CComPtr<IOHXObjects> forEachLevel(std::u16string_view name, auto read) const {
        auto result = create<IOHXObjects>(CLSID_Objects);
        const RepositoryProperties list = m_list.nested(name);
        const LONG count = list.itemCount();
        for (LONG level = 0; level < count; ++level) {
            // With levels A, B, C and no object for B, items 0 and 2 are read, and the result
            // lines up with the fields A and C. An item beyond the last level is kept; testing the
            // bound first also keeps the index within m_levels.
            const bool missing = level < std::ssize(m_levels) && !find(m_levels[static_cast<std::size_t>(level)]);
            if (!missing) throwIfFailed(result->Add(read(list, level)));
        }
        return result;
    }

    CComPtr<IOHXFields> buildFields(const std::vector<CComBSTR>& cuids) const {
        auto result = create<IOHXFields>(CLSID_Fields);
        for (const CComBSTR& cuid : cuids) {
            if (const auto object = find(cuid)) throwIfFailed(result->Add(buildField(object)));
        }
        return result;
    }

    // The field draws on two kinds of object: its names and alias come from `object`, its length
    // and type from a child that is itself a field.
    CComPtr<IOHXField> buildField(ISVaultobj* object) const {
        const RepositoryProperties properties(object);
        const RepositoryProperties metadata = properties.nested(kMetadata);

        auto field = create<IOHXDatabaseField>(CLSID_DatabaseField);
        throwIfFailed(field->put_Name(properties.text(kName)));
        throwIfFailed(field->put_Description(properties.optionalText(kDescription)));
        throwIfFailed(field->put_HeadingText(metadata.optionalText(u"KP_METADATA_FIELD_HEADINGTEXT")));
        throwIfFailed(field->put_TableAlias(metadata.text(u"KP_METADATA_TABLEALIAS")));
        // The field has no place for these two, but an object in which they are malformed is refused.
        metadata.optionalNumber(u"KP_METADATA_SECURITY_REFCOUNT");
        metadata.number(u"KP_METADATA_SUMOPERATION");

        for (const CComBSTR& cuid : properties.texts(kChildren)) {
            const auto child = find(cuid);
            // Children that are no IOHXField are passed over. If several qualify, the length and
            // type of the last one remain; if none does, neither is set here.
            if (!tryQuery<IOHXField>(child)) continue;
            const RepositoryProperties column = RepositoryProperties(child).nested(kMetadata);
            throwIfFailed(field->put_Length(column.number(u"KP_METADATA_LENGTH")));
            throwIfFailed(field->put_Type(static_cast<HxFieldValueTypeEnum>(column.number(u"KP_METADATA_TYPE"))));
        }
        return field;
    }

    // Has to stay declared before m_levels, whose initializer reads from it: members are
    // initialized in the order of their declaration.
    RepositoryProperties m_list;
    std::vector<CComBSTR> m_levels;  ///< The CUIDs of their fields.
    CComPtr<IOHXPropertyBag> m_objects = create<IOHXPropertyBag>(CLSID_PropertyBag);
};

}  // namespace

LovDefinition loadDefinitionByCuid(const RepositoryAccess& repository, std::u16string_view definition) {
    // Only what follows the last slash is the CUID: "folder/abc" has its slash at 6, so 7
    // characters are dropped and "abc" is left. Text without a slash is used whole.
    if (const auto slash = definition.rfind(u'/'); slash != definition.npos) definition.remove_prefix(slash + 1);
    return loadDefinitionRecord(repository.getObject(definition));
}

LovDefinition loadDefinitionRecord(ISVaultobj* lovObject) {
    LovDefinition record;
    const RepositoryProperties properties(lovObject);
    record.name = properties.text(kName);
    record.description = properties.text(kDescription);
    const RepositoryProperties metadata = properties.nested(kMetadata);
    record.connectionAttributes = CComVariant(metadata.text(u"KP_METADATA_VWCONN_ATTRIBUTES"));
    record.connectionKind = metadata.number(u"KP_METADATA_VWCONN_KIND");

    // Constructing the reader fetches the referenced objects, so it comes after the list's own
    // properties: if one of those cannot be read, the load ends before that work. Using one reader
    // for all three results means that they agree on which levels are missing.
    const LevelReader levels(lovObject);
    record.fields = levels.fields();
    record.descriptionFields = levels.descriptionFields();
    record.sortTypes = levels.sortTypes();
    record.lovObject = lovObject;
    return record;
}

}  // namespace hxlov
