#pragma once
// The headers and footers of a slide, a slide master or the notes master: the slide number,
// the footer, the date and time, and (on notes pages) the header. On a slide each is its own
// placeholder, copied from the layout when made visible and removed when hidden; a master
// keeps the texts in its placeholders and says in p:hf which ones its slides show. The notes
// master hands its header and footer on to every notes page, where they are drawn.

#include "ppt/om/object_handle.h"

namespace ppt {

enum PpDateTimeFormat : int {
    ppDateTimeFormatMixed = -2,
    ppDateTimeMdyy = 1,
    ppDateTimeddddMMMMddyyyy = 2,
    ppDateTimedMMMMyyyy = 3,
    ppDateTimeMMMMdyyyy = 4,
    ppDateTimedMMMyy = 5,
    ppDateTimeMMMMyy = 6,
    ppDateTimeMMyy = 7,
    ppDateTimeMMddyyHmm = 8,
    ppDateTimeMMddyyhmmAMPM = 9,
    ppDateTimeHmm = 10,
    ppDateTimeHmmss = 11,
    ppDateTimehmmAMPM = 12,
    ppDateTimehmmssAMPM = 13,
    ppDateTimeFigureOut = 14,
};

class HeaderFooter {
public:
    HeaderFooter() = default;
    HeaderFooter(detail::ObjectHandle owner, int kind) : handle_(std::move(owner)), kind_(kind) {}

    // msoTrue when shown. Making a slide's footer visible fails with " Invalid request" when
    // neither its layout nor its master has a footer placeholder to copy.
    int Visible() const;
    void setVisible(int value);
    // The text; on a slide that does not show it, the text it will show.
    QString Text() const;
    void setText(const QString& value);
    // Date and time only: msoTrue when the date is a field shown in Format, msoFalse when it
    // is the fixed Text.
    int UseFormat() const;
    void setUseFormat(int value);
    // Date and time only: a PpDateTimeFormat.
    int Format() const;
    void setFormat(int value);

private:
    detail::ObjectHandle handle_;
    int kind_ = 0;
};

class HeadersFooters {
public:
    HeadersFooters() = default;
    explicit HeadersFooters(detail::ObjectHandle owner) : handle_(std::move(owner)) {}

    HeaderFooter SlideNumber() const;
    HeaderFooter Footer() const;
    HeaderFooter DateAndTime() const;
    HeaderFooter Header() const;
    // A slide loses its date, footer, slide number and header placeholders; a master stops
    // showing them on new slides (and the notes master on its notes pages).
    void Clear();

private:
    HeaderFooter item(const char* member, int kind) const;
    detail::ObjectHandle handle_;
};

} // namespace ppt
