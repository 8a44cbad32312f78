// The steps of the picture and header-footer runs on hand-made presentations: emptying the
// slide master in passes, the background writes, and the fixed date in both write orders.

#include <gtest/gtest.h>

#include "ops/error_state.h"
#include "ops/slides/header_footer_run.h"
#include "ops/slides/master_picture_run.h"
#include "ppt/om/fill_format.h"
#include "ppt/om/headers_footers.h"
#include "ppt/om/master.h"
#include "ppt/om/shape_range.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slides.h"
#include "support/model_fixtures.h"

namespace {

using namespace testsupport;

std::string shapes(int n)
{
    std::string all;
    for (int i = 0; i < n; ++i)
        all += textShape("S" + std::to_string(i), textBody(paragraph(run("x"))), "", xfrm(i, i, 10, 10));
    return all;
}

TEST(ClearSlideMaster, EmptiesTheMasterOverSeveralPasses)
{
    for (int n : {0, 1, 2, 7}) {
        DeckDescription deck;
        deck.slides = {""};
        deck.masterShapes = shapes(n) + group("G", xfrm(0, 0, 100, 100), shapes(2));
        auto open = openDeck(deck);
        ops::ErrorState errors;
        ops::slides::ClearSlideMaster(open->presentation, errors);
        EXPECT_EQ(open->presentation.SlideMaster().Shapes().Count(), 0) << n;
        EXPECT_FALSE(errors.hasError()) << errors.description().toStdString();
    }
}

TEST(ClearSlideMaster, AClosedPresentationEndsTheStepAtOnce)
{
    DeckDescription deck;
    deck.slides = {""};
    deck.masterShapes = shapes(3);
    auto open = openDeck(deck);
    ppt::Presentation closed = open->presentation;
    closed.Close();
    ops::ErrorState errors;
    ops::slides::ClearSlideMaster(closed, errors);
    EXPECT_TRUE(errors.hasError());
}

TEST(ApplyBackgroundPicture, AnUnreadablePictureKeepsTheEarlierWrites)
{
    DeckDescription deck;
    deck.slides = {""};
    auto open = openDeck(deck);
    ops::ErrorState errors;
    const auto fill = [&] { return open->presentation.SlideMaster().Background().Fill(); };
    ops::slides::ApplyBackgroundPicture(fill, open->package.folder() + "/missing.jpg", errors);
    EXPECT_EQ(errors.number(), ppt::errnum::fileNotFound);
    EXPECT_EQ(fill().Visible(), ppt::msoTrue);
    EXPECT_EQ(fill().ForeColor().RGB(), 0xFFFFFF);
    EXPECT_EQ(fill().Transparency(), 0.0f);
}

TEST(SetFixedDateText, BothWriteOrdersGiveTheFixedText)
{
    for (auto order : {ops::slides::DateWriteOrder::TextBeforeFormat, ops::slides::DateWriteOrder::FormatBeforeText}) {
        DeckDescription deck;
        deck.slides = {""};
        deck.layoutShapes = textShape("Date", textBody(paragraph(field("1/1/2020", "datetime1"))),
                                      R"(<p:ph type="dt" idx="10"/>)");
        auto open = openDeck(deck);
        ops::ErrorState errors;
        ppt::HeaderFooter date = open->presentation.Slides().Item(1).HeadersFooters().DateAndTime();
        ops::slides::SetFixedDateText(date, QStringLiteral("  不是日期 "), order, errors);
        EXPECT_FALSE(errors.hasError()) << errors.description().toStdString();
        EXPECT_EQ(date.Visible(), ppt::msoTrue);
        EXPECT_EQ(date.UseFormat(), ppt::msoFalse);
        EXPECT_EQ(date.Text(), QStringLiteral("  不是日期 "));
    }
}

} // namespace
