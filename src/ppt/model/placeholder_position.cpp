#include "ppt/model/placeholder_position.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "ppt/model/placeholder.h"
#include "ppt/model/shape_content.h"
#include "ppt/model/shape_tree.h"
#include "ppt/model/slide_part.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace {

namespace ns = xml::ns;

pugi::xml_node ownXfrm(pugi::xml_node shape)
{
    return xml::child(xml::child(shape, ns::pml, "spPr"), ns::dml, "xfrm");
}

struct LayoutKeys {
    std::unordered_set<std::string> idx, types;
};

LayoutKeys keysOf(opc::Part& layout)
{
    LayoutKeys keys;
    for (pugi::xml_node shape : shapeElements(shapeTree(layout)))
        if (pugi::xml_node ph = placeholderElement(shape)) {
            keys.idx.insert(xml::attribute(ph, {}, "idx").as_string("0"));
            keys.types.insert(xml::attribute(ph, {}, "type").as_string("obj"));
        }
    return keys;
}

// The placeholder has neither a position of its own nor a counterpart on the layout.
bool lacksPosition(pugi::xml_node shape, const LayoutKeys& layout)
{
    const pugi::xml_node ph = placeholderElement(shape);
    if (!ph || ownXfrm(shape))
        return false;
    const pugi::xml_attribute idx = xml::attribute(ph, {}, "idx");
    if (idx)
        return !layout.idx.contains(idx.value());
    return !layout.types.contains(xml::attribute(ph, {}, "type").as_string("obj"));
}

// The a:xfrm the placeholder inherits in its own presentation; empty when none is found.
pugi::xml_node inheritedXfrm(opc::Part& slide, pugi::xml_node shape)
{
    InheritedShape from = inheritedPlaceholder(slide, shape);
    // Layouts and masters are few levels deep; the bound guards against a cycle.
    for (int depth = 0; from.shape && depth < 4; ++depth) {
        if (pugi::xml_node xfrm = ownXfrm(from.shape))
            return xfrm;
        from = inheritedPlaceholder(*from.part, from.shape);
    }
    return {};
}

} // namespace

bool placeholdersNeedPositions(opc::Part& sourceSlide, opc::Part& destinationLayout)
{
    const LayoutKeys keys = keysOf(destinationLayout);
    for (pugi::xml_node shape : shapeElements(shapeTree(sourceSlide)))
        if (lacksPosition(shape, keys))
            return true;
    return false;
}

void writePlaceholderPositions(opc::Part& sourceSlide, pugi::xml_document& copy, opc::Part& destinationLayout)
{
    const LayoutKeys keys = keysOf(destinationLayout);
    const std::vector<pugi::xml_node> source = shapeElements(shapeTree(sourceSlide));
    const pugi::xml_node copiedTree =
        xml::child(xml::child(copy.document_element(), ns::pml, "cSld"), ns::pml, "spTree");
    const std::vector<pugi::xml_node> copied = shapeElements(copiedTree);
    // The copy holds the same bytes, so its shapes come in the same order.
    for (std::size_t i = 0; i < source.size() && i < copied.size(); ++i) {
        if (!lacksPosition(source[i], keys))
            continue;
        const pugi::xml_node xfrm = inheritedXfrm(sourceSlide, source[i]);
        if (!xfrm)
            continue;
        pugi::xml_node spPr = xml::child(copied[i], ns::pml, "spPr");
        if (!spPr)
            continue;
        pugi::xml_node placed = spPr.prepend_copy(xfrm);
        placed.set_name(xml::qualifiedName(spPr, ns::dml, "xfrm", "a").c_str());
        for (pugi::xml_node c = placed.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                c.set_name(xml::qualifiedName(spPr, ns::dml, xml::localName(c), "a").c_str());
    }
}

} // namespace ppt::model
