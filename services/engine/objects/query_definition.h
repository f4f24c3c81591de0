// Where a list's rows come from: tables, and the joins between them.

#pragma once

#include "objects/tables.h"

namespace hxlov::engine {

// One comparison within a join: a source field, an operator and a target field. The fields are
// held as objects with shared ownership, so a change made to a field elsewhere is seen here as
// well. Both are null in a new link, and code that reads a link must expect that.
class QueryLink final : public model::Persistent<QueryLink, IQueryLink> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.QueryLink";
    static constexpr auto members() {
        // The fields are listed through their interface pointers, and the operator with a table of
        // words, so a new operator needs an entry in words::linkOperators too.
        return std::tuple(Member{u"SourceField", &QueryLink::m_sourceField},
                          Member{u"LinkOperator", &QueryLink::m_operator, Words{words::linkOperators}},
                          Member{u"TargetField", &QueryLink::m_targetField});
    }

    HRESULT get_SourceField(IOHXField** value) override { return copyOut(m_sourceField, value); }
    HRESULT put_SourceField(IOHXField* value) override { return copyIn(m_sourceField, value); }
    HRESULT get_TargetField(IOHXField** value) override { return copyOut(m_targetField, value); }
    HRESULT put_TargetField(IOHXField* value) override { return copyIn(m_targetField, value); }
    HRESULT get_LinkOperator(QueryLinkOperatorEnum* value) override { return copyOut(m_operator, value); }
    HRESULT put_LinkOperator(QueryLinkOperatorEnum value) override { return copyIn(m_operator, value); }

private:
    CComPtr<IOHXField> m_sourceField;
    // A new link compares for equality until told otherwise.
    QueryLinkOperatorEnum m_operator = queryLinkEqual;
    CComPtr<IOHXField> m_targetField;
};

// Adding, reading and removing links is the work of Collection; the item name "Link" is what this
// class contributes, beside its class name.
class QueryLinks final : public model::Collection<model::Persistent<QueryLinks, IQueryLinks>> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.QueryLinks";
    static constexpr LPCWSTR kItemName = u"Link";
};

// Joins two tables by the links it holds. The tables are given by alias and not as objects, so the
// two texts have to agree with the aliases used in the definition's tables; a later change of an
// alias there does not change them here.
class QueryJoin final : public model::Persistent<QueryJoin, IQueryJoin> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.QueryJoin";
    static constexpr auto members() {
        // The persistent names spell out the aliases, while the fields behind them are called
        // m_source and m_target. Renaming a field is harmless to the list, but changing a quoted
        // name alters what is stored.
        return std::tuple(Member{u"SourceTableAlias", &QueryJoin::m_source},
                          Member{u"TargetTableAlias", &QueryJoin::m_target},
                          Member{u"JoinType", &QueryJoin::m_type, Words{words::queryJoinTypes}},
                          Member{u"Links", &QueryJoin::m_links});
    }

    HRESULT get_SourceTableAlias(BSTR* value) override { return copyOut(m_source, value); }
    HRESULT put_SourceTableAlias(BSTR value) override { return copyIn(m_source, value); }
    HRESULT get_TargetTableAlias(BSTR* value) override { return copyOut(m_target, value); }
    HRESULT put_TargetTableAlias(BSTR value) override { return copyIn(m_target, value); }
    HRESULT get_JoinType(QueryJoinTypeEnum* value) override { return copyOut(m_type, value); }
    HRESULT put_JoinType(QueryJoinTypeEnum value) override { return copyIn(m_type, value); }
    HRESULT get_Links(IQueryLinks** value) override { return copyOut(m_links, value); }
    HRESULT put_Links(IQueryLinks* value) override { return copyIn(m_links, value); }

private:
    CComBSTR m_source;
    CComBSTR m_target;
    // An inner join is the starting type, so a client sets JoinType only for the others.
    QueryJoinTypeEnum m_type = queryJoinInner;
    // Created together with the join, so get_Links on a new join gives an empty collection to fill
    // instead of null. put_Links replaces it as a whole.
    CComPtr<IQueryLinks> m_links = make<QueryLinks>();
};

// Differs from QueryLinks in its interface and its names, and has no behaviour of its own.
class QueryJoins final : public model::Collection<model::Persistent<QueryJoins, IQueryJoins>> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.QueryJoins";
    static constexpr LPCWSTR kItemName = u"Join";
};

// The root of the structure: it holds the tables and the joins, a join holds its links, and a link
// holds its two fields. A client can start from a new definition and fill it downwards, since the
// collections on the way already exist.
class QueryDefinition final : public model::Persistent<QueryDefinition, IQueryDefinition> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.QueryDefinition";
    static constexpr auto members() {
        // The second member is stored as "Joins", though the interface calls the same collection
        // TableJoin. The two names are separate, and a change to one does not carry over to the
        // other.
        return std::tuple(Member{u"Tables", &QueryDefinition::m_tables}, Member{u"Joins", &QueryDefinition::m_joins});
    }

    HRESULT get_Tables(IOHXTables** value) override { return copyOut(m_tables, value); }
    HRESULT put_Tables(IOHXTables* value) override { return copyIn(m_tables, value); }
    // Despite the singular name, this hands out the whole collection of joins.
    HRESULT get_TableJoin(IQueryJoins** value) override { return copyOut(m_joins, value); }
    HRESULT put_TableJoin(IQueryJoins* value) override { return copyIn(m_joins, value); }

private:
    // Belongs to this definition until a client passes in another collection, which is then held
    // by reference count like the one it replaces.
    CComPtr<IOHXTables> m_tables = make<Tables>();
    CComPtr<IQueryJoins> m_joins = make<QueryJoins>();
};

}  // namespace hxlov::engine
