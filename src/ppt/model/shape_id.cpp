#include "ppt/model/shape_id.h"

#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

unsigned highestShapeId(pugi::xml_node tree)
{
    // A plain walk: an XPath query would depend on the file's prefixes.
    struct Walker : pugi::xml_tree_walker {
        unsigned highest = 0;
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() == pugi::node_element && xml::localName(node) == "cNvPr") {
                const unsigned id = xml::attribute(node, {}, "id").as_uint();
                if (id > highest)
                    highest = id;
            }
            return true;
        }
    } walker;
    tree.traverse(walker);
    return walker.highest;
}

pugi::xml_node newShapePosition(pugi::xml_node tree)
{
    return xml::child(tree, xml::ns::pml, "extLst");
}

} // namespace ppt::model
