// Shared set-up of the widget and menu tests: the null graphics backend with the global device manager (1024 by 768
// logical pixels), a manual clock, and a font whose every glyph cell is the same width, so positions are exact.
#ifndef TESTS_SUPPORT_WIDGET_TEST_SUPPORT_HPP
#define TESTS_SUPPORT_WIDGET_TEST_SUPPORT_HPP

#include <gtest/gtest.h>

#include <string>

class Font;

class WidgetTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the mouse at a logical position as the window system would.
    static void moveMouse(int parX, int parY);

    static constexpr int lineHeight = 16;  // the font's picture height
    static constexpr int glyphCell = 8;    // every printable character's cell, pixels
    static constexpr int spaceWidth = 8;   // pixels
    static constexpr long long startMicroseconds = 1000000000000LL;

    std::string folder; // scratch folder, removed at the end
    Font* font = nullptr;
};

namespace widgettest
{
// Writes a font strip whose every glyph cell is WidgetTest::glyphCell wide and parHeight tall.
void writeEvenFont(const std::string& parPath, int parHeight);
}

#endif
