#include "ppt/model/slide_copy.h"

#include <unordered_map>

#include "ppt/model/comment_authors.h"
#include "ppt/model/layout_match.h"
#include "ppt/model/part_copy.h"
#include "ppt/model/placeholder_position.h"
#include "ppt/model/presentation_part.h"
#include "ppt/model/slide_list.h"
#include "ppt/model/slide_part.h"
#include "ppt/opc/package_error.h"
#include "ppt/opc/relationship_types.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

namespace ppt::model {

namespace {

namespace rt = opc::reltype;

bool isOfType(const opc::Relationship& r, std::string_view type) { return rt::sameRelationshipType(r.type, type); }

// The master new slides take their layout from: the one of the slide they follow, or of the
// first slide when they go first, or the first master.
opc::Part* designFor(opc::Part& presentation, const std::vector<opc::Part*>& slides, int position)
{
    opc::Part* neighbour = position > 0 ? slides[static_cast<std::size_t>(position - 1)]
                                        : (slides.empty() ? nullptr : slides.front());
    if (neighbour)
        if (opc::Part* layout = inheritancePart(*neighbour))
            if (opc::Part* master = inheritancePart(*layout); master && !master->isRemoved())
                return master;
    const std::vector<opc::Part*> masters = masterParts(presentation);
    return masters.empty() ? nullptr : masters.front();
}

// A hyperlink whose target stays behind (a jump to a slide that is not copied) is removed
// from the copy, so that no reference names a relationship the copy does not have.
void dropDanglingLinks(PartCopier& copier, int planned, opc::Part& source)
{
    std::vector<std::string> dropped;
    for (const opc::Relationship& r : source.relationships().all())
        if (!copier.keepsRelationship(planned, r.id))
            dropped.push_back(r.id);
    if (dropped.empty())
        return;
    std::vector<pugi::xml_node> stack{copier.xml(planned).document_element()};
    std::vector<pugi::xml_node> doomed;
    while (!stack.empty()) {
        const pugi::xml_node node = stack.back();
        stack.pop_back();
        const std::string_view local = xml::localName(node);
        if (local == "hlinkClick" || local == "hlinkHover" || local == "hlinkMouseOver") {
            const std::string_view id = xml::attribute(node, xml::ns::rel, "id").value();
            if (std::find(dropped.begin(), dropped.end(), id) != dropped.end()) {
                doomed.push_back(node);
                continue;
            }
        }
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                stack.push_back(c);
    }
    for (pugi::xml_node node : doomed)
        node.parent().remove_child(node);
}

} // namespace

std::vector<opc::Part*> insertSlides(opc::Package& destination, opc::Package& source,
                                     const std::vector<opc::Part*>& sourceSlides, int position, MediaIndex* media)
{
    opc::Part& presentation = destination.mainPart();
    const std::vector<opc::Part*> existing = slideParts(presentation);
    if (position < 0 || position > static_cast<int>(existing.size()))
        throw opc::PackageError(opc::PackageErrorKind::Unsupported, QStringLiteral("插入位置超出范围"));
    if (sourceSlides.empty())
        return {};
    opc::Part* master = designFor(presentation, existing, position);
    if (!master)
        throw opc::PackageError(opc::PackageErrorKind::Unsupported, QStringLiteral("目标演示文稿没有幻灯片母版"));
    opc::Part* destinationNotesMaster = presentation.firstRelatedPart(rt::notesMaster);

    PartCopier copier(destination, source, media);
    std::vector<int> slides;
    for (opc::Part* slide : sourceSlides)
        slides.push_back(copier.reserve(*slide, "/ppt/slides/slide%1.xml"));
    const std::uint32_t firstId = nextSlideId(presentation);
    const std::uint32_t afterId = position > 0 ? slideIdAt(presentation, position) : 0;

    // Source layout -> destination layout; a layout the destination's design has nothing like
    // is copied into that design (as the desktop application does), so that the slide's
    // placeholders keep their places.
    std::unordered_map<const opc::Part*, opc::Part*> layouts;
    std::vector<int> copiedLayouts;
    int notesMasterCopy = -1;
    std::vector<int> classicComments;
    std::vector<std::pair<int, std::uint32_t>> modernComments;  // planned list, new id of its slide
    const RelationshipPolicy policy = [&](opc::Part& from, const opc::Relationship& r,
                                          opc::Part* target) -> RelationshipChoice {
        if (isOfType(r, rt::slideLayout)) {
            if (target && !layouts.contains(target)) {
                if (opc::Part* like = layoutLike(*master, *target)) {
                    layouts[target] = like;
                } else if (copier.plannedCopyOf(*target) < 0) {
                    copiedLayouts.push_back(copier.reserve(*target, "/ppt/slideLayouts/slideLayout%1.xml"));
                }
            }
            if (target && copier.plannedCopyOf(*target) >= 0)
                return RelationshipChoice::toPlanned(copier.plannedCopyOf(*target));
            opc::Part* layout = target ? layouts[target] : matchingLayout(*master, nullptr);
            return layout ? RelationshipChoice::toExisting(layout) : RelationshipChoice::drop();
        }
        if (isOfType(r, rt::slideMaster))
            return RelationshipChoice::toExisting(master);
        if (isOfType(r, rt::notesSlide))
            return target ? RelationshipChoice::toPlanned(copier.reserve(*target, "/ppt/notesSlides/notesSlide%1.xml"))
                          : RelationshipChoice::drop();
        if (isOfType(r, rt::notesMaster)) {
            // Copied notes go on the destination's notes master; one without any gets the source's.
            if (destinationNotesMaster)
                return RelationshipChoice::toExisting(destinationNotesMaster);
            if (!target)
                return RelationshipChoice::drop();
            if (notesMasterCopy < 0)
                notesMasterCopy = copier.reserve(*target, "/ppt/notesMasters/notesMaster%1.xml");
            return RelationshipChoice::toPlanned(notesMasterCopy);
        }
        if (isOfType(r, rt::slide)) {
            const int copied = target ? copier.plannedCopyOf(*target) : -1;
            return copied >= 0 ? RelationshipChoice::toPlanned(copied) : RelationshipChoice::drop();
        }
        const bool classic = isOfType(r, rt::comments);
        if (target && (classic || isOfType(r, rt::modernComment))) {
            const bool known = copier.plannedCopyOf(*target) >= 0;
            const int list = copier.reserve(*target);
            if (!known) {
                if (classic) {
                    classicComments.push_back(list);
                } else {
                    const int slide = copier.plannedCopyOf(from);
                    const auto at = std::find(slides.begin(), slides.end(), slide);
                    modernComments.emplace_back(
                        list, firstId + static_cast<std::uint32_t>(at == slides.end() ? 0 : at - slides.begin()));
                }
            }
            return RelationshipChoice::toPlanned(list);
        }
        return {};
    };
    for (int slide : slides)
        copier.planRelationships(slide, policy);

    for (std::size_t k = 0; k < slides.size(); ++k) {
        dropDanglingLinks(copier, slides[k], *sourceSlides[k]);
        // On a layout of the destination's own, placeholders it has nothing for keep their places.
        if (opc::Part* sourceLayout = inheritancePart(*sourceSlides[k]))
            if (const auto it = layouts.find(sourceLayout); it != layouts.end() && it->second &&
                                                            placeholdersNeedPositions(*sourceSlides[k], *it->second))
                writePlaceholderPositions(*sourceSlides[k], copier.xml(slides[k]), *it->second);
        if (!copier.hasRelationshipOfType(slides[k], rt::slideLayout))
            if (opc::Part* layout = matchingLayout(*master, nullptr))
                copier.relateToExisting(slides[k], rt::slideLayout, *layout);
        if (opc::Part* notes = notesSlideOf(*sourceSlides[k]))
            if (const int planned = copier.plannedCopyOf(*notes); planned >= 0)
                dropDanglingLinks(copier, planned, *notes);
    }
    CommentAuthorMerge authors(copier);
    for (int list : classicComments)
        authors.classicComments(list);
    for (const auto& [list, slideId] : modernComments)
        authors.modernComments(list, slideId);

    // Everything is read; from here on the destination only grows.
    copier.commit();
    authors.commit();
    std::vector<std::pair<std::uint32_t, std::string>> entries;
    std::vector<std::uint32_t> ids;
    std::vector<opc::Part*> result;
    for (std::size_t k = 0; k < slides.size(); ++k) {
        opc::Part& slide = copier.committed(slides[k]);
        const std::uint32_t id = firstId + static_cast<std::uint32_t>(k);
        entries.emplace_back(id, presentation.addRelationship(rt::slide, slide));
        ids.push_back(id);
        result.push_back(&slide);
    }
    insertSlideIds(presentation, position, entries);
    if (notesMasterCopy >= 0)
        setNotesMasterId(presentation, presentation.addRelationship(rt::notesMaster, copier.committed(notesMasterCopy)));
    addToSection(presentation, afterId, ids);
    std::uint32_t layoutId = nextMasterOrLayoutId(presentation);
    for (int layout : copiedLayouts)
        addLayoutToMaster(*master, copier.committed(layout), layoutId++);
    return result;
}

} // namespace ppt::model
