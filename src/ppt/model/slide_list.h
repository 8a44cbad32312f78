#pragma once
// Adding entries to the presentation part's lists: slides to p:sldIdLst at a position, a slide
// master to p:sldMasterIdLst, the notes master to p:notesMasterIdLst, and new slides to the
// section of their neighbour (p14:sectionLst), creating a list where the part has none, in
// the place the schema gives it.

#include <cstdint>
#include <string>
#include <vector>

#include "ppt/opc/part.h"

namespace ppt::model {

// The slide ids (p:sldId id) in use, and one above the highest (at least 256).
std::uint32_t nextSlideId(opc::Part& presentation);
// The id of the slide at a 1-based position among the slides that exist; 0 when none.
std::uint32_t slideIdAt(opc::Part& presentation, int position);

// Inserts entries (id, relationship id) after the position-th existing slide (0: first).
void insertSlideIds(opc::Part& presentation, int position,
                    const std::vector<std::pair<std::uint32_t, std::string>>& entries);

// Appends a slide master entry (relationship id); its id and the ids of its layouts must be
// unique among master and layout ids: nextMasterOrLayoutId gives the first free one.
std::uint32_t nextMasterOrLayoutId(opc::Part& presentation);
void appendMasterId(opc::Part& presentation, std::uint32_t id, const std::string& relationshipId);
// Makes relationshipId the presentation's notes master.
void setNotesMasterId(opc::Part& presentation, const std::string& relationshipId);

// Puts new slide ids into the section that holds afterId (the slide they follow; 0: into the
// first section, at its start). Nothing happens for a presentation without sections.
void addToSection(opc::Part& presentation, std::uint32_t afterId, const std::vector<std::uint32_t>& ids);

} // namespace ppt::model
