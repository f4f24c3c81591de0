// The schema of a cascading list, and the choices made in it.

#pragma once

#include "hxlov/lov.h"
#include "objects/values.h"

namespace hxlov::engine {

class LOVField final : public model::Persistent<LOVField, ILOVField> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.LOVField";
    static constexpr auto members() {
        return std::tuple(Member{u"Name", &LOVField::m_name}, Member{u"Description", &LOVField::m_description},
                          Member{u"Field", &LOVField::m_field},
                          Member{u"SortOrder", &LOVField::m_sortOrder, Words{words::sortOrders}},
                          Member{u"Sibling", &LOVField::m_sibling}, Member{u"Child", &LOVField::m_child});
    }

    HRESULT get_Name(BSTR* value) override { return copyOut(m_name, value); }
    HRESULT put_Name(BSTR value) override { return copyIn(m_name, value); }
    HRESULT get_Description(BSTR* value) override { return copyOut(m_description, value); }
    HRESULT put_Description(BSTR value) override { return copyIn(m_description, value); }
    HRESULT get_Field(IOHXField** value) override { return copyOut(m_field, value); }
    HRESULT put_Field(IOHXField* value) override { return copyIn(m_field, value); }
    HRESULT get_Sibling(ILOVField** value) override { return copyOut(m_sibling, value); }
    HRESULT put_Sibling(ILOVField* value) override { return copyIn(m_sibling, value); }
    HRESULT get_Child(ILOVField** value) override { return copyOut(m_child, value); }
    HRESULT put_Child(ILOVField* value) override { return copyIn(m_child, value); }
    HRESULT get_SortOrder(LOVDSSortOrderEnum* value) override { return copyOut(m_sortOrder, value); }
    HRESULT put_SortOrder(LOVDSSortOrderEnum value) override { return copyIn(m_sortOrder, value); }

private:
    CComBSTR m_name;
    CComBSTR m_description;
    CComPtr<IOHXField> m_field;
    LOVDSSortOrderEnum m_sortOrder = LOVDSSortOrderNoSort;
    CComPtr<ILOVField> m_sibling;
    CComPtr<ILOVField> m_child;
};

class LOVNode final : public model::Persistent<LOVNode, ILOVNode> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.LOVNode";
    static constexpr auto members() {
        return std::tuple(Member{u"Name", &LOVNode::m_name}, Member{u"Values", &LOVNode::m_values});
    }

    HRESULT get_Name(BSTR* value) override { return copyOut(m_name, value); }
    HRESULT put_Name(BSTR value) override { return copyIn(m_name, value); }
    HRESULT get_Values(IOHXValues** value) override { return copyOut(m_values, value); }
    HRESULT put_Values(IOHXValues* value) override { return copyIn(m_values, value); }

private:
    CComBSTR m_name;
    CComPtr<IOHXValues> m_values = make<Values>();
};

class LOVContext final : public model::PersistentNode<LOVContext, ILOVContext> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.LOVContext";
    static constexpr auto members() { return std::tuple(Member{u"Node", &LOVContext::m_nodes}); }

    HRESULT GetNodeCount(LONG* count) override { return model::getCount(m_nodes, count); }
    HRESULT get_Node(LONG index, ILOVNode** node) override { return model::getAt(m_nodes, index, node); }
    HRESULT put_Node(LONG index, ILOVNode* node) override {
        return node ? model::putAt(m_nodes, index, node) : E_POINTER;
    }
    HRESULT AddNode(ILOVNode* node) override { return node ? model::append(m_nodes, node) : E_POINTER; }
    HRESULT InsertNode(LONG index, ILOVNode* node) override {
        return node ? model::insertAt(m_nodes, index, node) : E_POINTER;
    }
    HRESULT RemoveNode(LONG index) override { return model::removeAt(m_nodes, index); }
    HRESULT RemoveAllNodes() override { return model::removeAll(m_nodes); }

private:
    std::vector<CComPtr<ILOVNode>> m_nodes;
};

}  // namespace hxlov::engine
