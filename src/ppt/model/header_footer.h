#pragma once
// Headers and footers of slides and notes pages. A slide shows a date, a footer or a slide
// number only through its own placeholder of that type (dt, ftr, sldNum; hdr on notes
// pages), made from the matching placeholder of its layout or master; the master's own
// placeholders are never drawn on the slides. A master (or layout) also says in p:hf which
// of them new slides get.

#include <optional>
#include <string_view>

#include <QString>
#include <pugixml.hpp>

#include "ppt/model/placeholder.h"
#include "ppt/opc/part.h"

namespace ppt::model {

enum class HeaderFooterKind { SlideNumber, Footer, DateAndTime, Header };

// "sldNum", "ftr", "dt" or "hdr": the placeholder type and the p:hf attribute alike.
std::string_view headerFooterType(HeaderFooterKind kind);

// The part's own placeholder of the kind, at the top of its shape tree; {} when none.
pugi::xml_node headerFooterPlaceholder(opc::Part& part, HeaderFooterKind kind);
// The placeholder a new one on part is copied from: a slide's layout's (its master's when
// the layout has none), a notes slide's notes master's; {} when there is none.
InheritedShape headerFooterSource(opc::Part& part, HeaderFooterKind kind);
// Adds a copy of source (its type, index and text, no position of its own, so it stands
// where the source stands) to the top of part's shape tree and returns it.
pugi::xml_node addHeaderFooterPlaceholder(opc::Part& part, const InheritedShape& source);
// Removes a shape element of part's tree with what only it used (handles onto it notice).
void removeShapeElement(opc::Part& part, pugi::xml_node shape);

// Whether p:hf of a master or layout shows the kind. A master without p:hf shows none; an
// attribute left out of p:hf means shown.
bool headerFooterFlag(opc::Part& master, HeaderFooterKind kind);
// Writes the flag, creating p:hf in its place when needed; true when the XML changed.
bool setHeaderFooterFlag(opc::Part& master, HeaderFooterKind kind, bool shown);

// The placeholder's text (fields as their current text, paragraphs joined by CR).
QString placeholderText(pugi::xml_node shape);
// Replaces the text by plain runs, in the formatting of the first run (or of the end of
// the first paragraph); CR or LF start a new paragraph.
void setPlaceholderText(pugi::xml_node shape, const QString& text);

// The PpDateTimeFormat of the placeholder's date field; nullopt when it holds fixed text.
std::optional<int> dateFieldFormat(pugi::xml_node shape);
// Replaces the text by one date field of the format, showing shownText until it updates.
void setDateField(pugi::xml_node shape, int format, const QString& shownText);
// The field type ("datetime1" ... "datetime13") of a PpDateTimeFormat; "" for an unknown one.
std::string dateFieldType(int format);

// Makes sure the placeholder shows a slide-number field, whose cached text becomes number.
void ensureSlideNumberField(pugi::xml_node shape, int number);

} // namespace ppt::model
