// Which values an axis labels and how the labels read: number texts, the
// decimals of a step, the common offset of far values, the choice among tick
// sets and forms, and the ticks of the frames' axes, against read-back
// references where there are some.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "render/legend_ticks.h"
#include "scene/axis.h"
#include "scene/axis_labels.h"
#include "scene/box_labels.h"

namespace {

using labels::AxisLabels;
using labels::Rules;
using labels::Ticks;

// The value a label reads, its grouping commas dropped.
double readBack(const std::string& text) {
    std::string s;
    for (char c : text)
        if (c != ',') s += c;
    return std::strtod(s.c_str(), nullptr);
}

// One unit per character.
double characters(const std::string& s) { return static_cast<double>(s.size()); }

TEST(AxisLabels, NumberTextsInEachForm) {
    using labels::kColourBarForm;
    using labels::kFrame2DForm;
    using labels::kFrame3DForm;
    struct Case {
        double v;
        int decimals;
        labels::NumberForm form;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, kFrame3DForm, "0.0"},
        {10, 0, kFrame3DForm, "10.0"},                // at least one decimal in the box
        {-0.0005, 4, kFrame3DForm, "-0.0005"},
        {0.0003, 4, kFrame3DForm, "0.0003"},
        {1e9 + 0.003, 3, kFrame3DForm, "1,000,000,000.003"},
        {-0.04, 1, kFrame3DForm, "0.0"},              // never "-0.0"
        {0.5, 4, kFrame2DForm, "0.5"},                // decimals that are zero are dropped
        {2, 4, kFrame2DForm, "2"},
        {-0.0015, 4, kFrame2DForm, "-0.0015"},
        {1.7e9 + 0.2, 1, kFrame2DForm, "1,700,000,000.2"},
        {-1e-9, 3, kFrame2DForm, "0"},
        {1234567.5, 2, kColourBarForm, "1234567.5"},  // the bar groups no digits
        {0.00005, 5, kColourBarForm, "0.00005"},
        {1.7e15, 0, kFrame2DForm, "1.7e+15"},         // the exponent form from 1e15 on
        {-1.5e308, 1, kFrame3DForm, "-1.5e+308"},
    };
    for (const Case& c : cases) EXPECT_EQ(labels::NumberText(c.v, c.decimals, c.form), c.text) << c.v;

    // "." whatever the locale, when the machine has one with a decimal comma.
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8")) {
        EXPECT_EQ(labels::NumberText(1234.5, 1, kFrame2DForm), "1,234.5");
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(AxisLabels, StepDecimalsAreTheFewestThatTellValuesAStepApart) {
    // Against powers of ten in long double, over steps of every size and
    // mantissa, with round steps a little off.
    std::mt19937_64 rng(50);
    std::uniform_real_distribution<double> exponent(-12, 12), mantissa(1, 10);
    for (int n = 0; n < 20000; ++n) {
        double step = mantissa(rng) * std::pow(10.0, std::floor(exponent(rng)));
        if (n % 3 == 0) step = std::pow(10.0, std::floor(exponent(rng))) * (n % 2 ? 2 : 5);
        if (n % 7 == 0) step *= n % 2 ? 1 - 1e-6 : 1 + 1e-6;
        const int d = labels::StepDecimals(step);
        SCOPED_TRACE(step);
        const long double s = step * (1 + 1e-3L);
        EXPECT_LE(std::pow(10.0L, -d), s);
        if (d > 0) {
            EXPECT_GT(std::pow(10.0L, 1 - d), s);
        }
    }
    EXPECT_EQ(labels::StepDecimals(0.1), 1);
    EXPECT_EQ(labels::StepDecimals(0.09999999999999999), 1);
    EXPECT_EQ(labels::StepDecimals((1e9 + 0.009 - 1e9) / 9), 3);
    EXPECT_EQ(labels::StepDecimals(2), 0);
    EXPECT_EQ(labels::StepDecimals(0), 0);
}

TEST(AxisLabels, CommonOffsetsOfFarValues) {
    struct Case {
        double lo, hi, step, offset;
        const char* text;
    };
    const Case cases[] = {
        {1.7e9, 1.7e9 + 18, 2, 1.7e9, "+1.7e9"},                  // Unix seconds
        {1.7e12, 1.7e12 + 18, 2, 1.7e12, "+1.7e12"},              // milliseconds
        {2460000, 2460018, 2, 2.46e6, "+2.46e6"},                 // Julian dates
        {1.7e15 - 10, 1.7e15 + 10, 5, 1.7e15, "+1.7e15"},        // round near the middle
        {1712345678, 1712345696, 2, 1712345000, "+1.712345e9"},  // below the values where that does as well
        {1e9, 1e9 + 0.009, 0.001, 1e9, "+1e9"},
        {-1.7e9 - 18, -1.7e9, 2, -1.7e9, "-1.7e9"},
        {-0.002, 0.002, 0.0005, 0, ""},  // across zero
        {0, 1e6, 2e5, 0, ""},            // from zero
        {5, 25, 5, 0, ""},               // the labels would be no shorter
    };
    for (const Case& c : cases) {
        const labels::Offset o = labels::CommonOffset(c.lo, c.hi, c.step);
        EXPECT_EQ(o.value, c.offset) << c.lo;
        EXPECT_EQ(o.text, c.text) << c.lo;
    }
}

TEST(AxisLabels, OffsetsReadBackAndLeaveShortLabels) {
    // Over random far ranges: the text reads back as the offset exactly, and
    // the values lie within ten times their span (rounded up to a power of
    // ten) of it.
    std::mt19937_64 rng(51);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int n = 0; n < 20000; ++n) {
        const double centre = (n % 2 ? -1 : 1) * std::pow(10.0, 3 + 14 * unit(rng)) * (1 + unit(rng));
        const double span = std::fabs(centre) * std::pow(10.0, -2 - 12 * unit(rng));
        const double lo = centre - span * unit(rng), hi = lo + span;
        const labels::Offset o = labels::CommonOffset(lo, hi, span / 5);
        SCOPED_TRACE(testing::Message() << lo << ".." << hi);
        ASSERT_FALSE(o.text.empty());
        EXPECT_EQ(std::strtod(o.text.c_str(), nullptr), o.value);
        const double bound = std::pow(10.0, std::ceil(std::log10(hi - lo)) + 1);
        EXPECT_LT(std::fabs(lo - o.value), bound);
        EXPECT_LT(std::fabs(hi - o.value), bound);
    }
}

TEST(AxisLabels, LabelsReadBackAsTheirValuesAndNeverAlike) {
    // Narrow and far ranges in every form, as written and from an offset
    // (forced by a room the written form overflows): every label, read back
    // and put back on its offset, lies within half its last digit of its
    // value, and no two labels read alike.
    std::mt19937_64 rng(52);
    std::uniform_real_distribution<double> unit(0, 1);
    const labels::NumberForm forms[] = {labels::kFrame2DForm, labels::kFrame3DForm, labels::kColourBarForm};
    for (int n = 0; n < 3000; ++n) {
        const double magnitude = n % 4 == 0 ? 0 : std::pow(10.0, 17 * unit(rng));
        const double centre = (n % 2 ? -1 : 1) * magnitude, span = std::pow(10.0, 12 * unit(rng) - 8) *
                                                                      std::max(1.0, magnitude * 1e-6);
        const long count = 2 + n % 9;
        const Ticks ticks{centre - span / 2, span / static_cast<double>(count - 1), count};
        for (const labels::NumberForm& form : forms) {
            for (const double room : {labels::kNoLimit, 9.0}) {
                Rules rules;
                rules.form = form;
                rules.room = room;
                const AxisLabels l = labels::ChooseLabels({ticks}, rules, characters, {1e300, 1});
                SCOPED_TRACE(testing::Message() << ticks.first << " step " << ticks.step << " room " << room);
                ASSERT_EQ(l.texts.size(), static_cast<size_t>(count));
                const double half = std::pow(10.0, -labels::StepDecimals(ticks.step)) / 2;
                for (long i = 0; i < count; ++i) {
                    const std::string& t = l.texts[static_cast<size_t>(i)];
                    if (i > 0) {
                        EXPECT_NE(t, l.texts[static_cast<size_t>(i - 1)]);
                    }
                    if (t.find('e') != std::string::npos) continue;  // the exponent form of 1e15 and up
                    const double v = ticks.at(i);
                    EXPECT_NEAR(readBack(t) + l.offset.value, v, half + std::fabs(v) * 4e-16) << t << l.offset.text;
                }
            }
        }
    }
}

// Numbers 0..18 centred on ticks 2 apart, at two units of measure per data unit.
TEST(AxisLabels, TheWrittenFormFirstThenAnOffsetThenALargerStep) {
    Rules rules;
    rules.placement = labels::Placement::Centred;
    rules.gap = 1;
    const auto choose = [&](double first, double step, long count, double along) {
        std::vector<Ticks> sets;
        for (double s = step; count >= 2; s = labels::NextNiceStep(s), count = static_cast<long>(count * step / s))
            sets.push_back({first, s, count});
        return labels::ChooseLabels(sets, rules, characters, {along, 1});
    };
    // Near zero the numbers fit as written.
    AxisLabels l = choose(0, 2, 10, 2);
    EXPECT_EQ(l.texts.front(), "0");
    EXPECT_EQ(l.texts.back(), "18");
    EXPECT_TRUE(l.offset.text.empty());
    // Unix seconds collide written out; from the offset they read as at zero.
    l = choose(1.7e9, 2, 10, 2);
    EXPECT_EQ(l.offset.text, "+1.7e9");
    EXPECT_EQ(l.ticks.step, 2);
    EXPECT_EQ(l.texts.back(), "18");
    // Labels that cannot be shortened take a larger step.
    l = choose(-0.002, 0.0005, 9, 7000);
    EXPECT_TRUE(l.offset.text.empty());
    EXPECT_EQ(l.ticks.step, 0.001);
    EXPECT_EQ(l.texts, (std::vector<std::string>{"-0.002", "-0.001", "0", "0.001"}));
    // 1.7e15 +- 10 would read alike written out, at any scale.
    l = choose(1.7e15 - 10, 5, 5, 1e300);
    EXPECT_EQ(l.offset.text, "+1.7e15");
    EXPECT_EQ(l.texts, (std::vector<std::string>{"-10", "-5", "0", "5", "10"}));
}

TEST(AxisLabels, RoomIsWishedForApartIsNot) {
    // Stacked numbers too wide for their room with no offset to shorten them
    // keep the first step whose numbers lie apart.
    Rules rules;
    rules.placement = labels::Placement::Stacked;
    rules.height = 1;
    rules.room = 3;
    const std::vector<Ticks> sets{{0, 1e5, 11}, {0, 2e5, 6}, {0, 5e5, 3}};
    AxisLabels l = labels::ChooseLabels(sets, rules, characters, {0.8e-5, 1});
    EXPECT_EQ(l.ticks.step, 2e5);  // 1e5 apart the numbers would overlap
    EXPECT_EQ(l.chosen, labels::Pick(l.needs, {0.8e-5, 1}));
    // The choice is made again only where the scales change it.
    EXPECT_EQ(labels::Pick(l.needs, {0.9e-5, 1}), l.chosen);
    EXPECT_NE(labels::Pick(l.needs, {5e-5, 1}), l.chosen);
    EXPECT_NE(labels::Pick(l.needs, {1e-6, 1}), l.chosen);
}

TEST(AxisLabels, FrameTickSetsFromCoordsStepUp) {
    double vmin = -0.5, vmax = 10.5;
    const std::vector<Ticks> sets = FrameTickCandidates(vmin, vmax);
    ASSERT_GE(sets.size(), 3u);
    EXPECT_EQ(sets[0].step, 2);  // Coord's
    EXPECT_EQ(sets[0].count, 6);
    EXPECT_EQ(sets[1].step, 5);
    EXPECT_EQ(sets[1].first, 0);
    EXPECT_EQ(sets[1].count, 3);  // 0, 5, 10
    for (const Ticks& t : sets) {
        EXPECT_GE(t.first, vmin);
        EXPECT_LT(t.last(), vmax);
        EXPECT_GE(t.count, &t == &sets[0] ? 1 : 2);
    }
    // An empty span measures from 0, as Coord does.
    double flat = 2.5;
    EXPECT_EQ(FrameTickCandidates(flat, 2.5).front().step, 0.5);
    EXPECT_EQ(flat, 0);
}

TEST(AxisLabels, BoxNumbersOfEveryIntervalOrEverySecond) {
    // x in -5e-4..5e-4 in five intervals: decimals follow the interval, and
    // where every interval's numbers would overlap, every second one's keep
    // them.
    const labels::TextExtent text{[](const std::string& s) { return 0.4 * static_cast<double>(s.size()); }, 1, 0};
    labels::AxisLabels l = box3d::PlanAlongEdge({-5e-4, 5e-4, 5, 1e-4}, text, 0);
    EXPECT_EQ(l.texts, (std::vector<std::string>{"-0.0005", "-0.0001", "0.0003"}));
    l = box3d::PlanAlongEdge({-5e-4, 5e-4, 5, 1e-5}, text, 0);
    EXPECT_EQ(l.texts.size(), 6u);
    // z = 1e9 + 0..0.009: from an offset, as the same values at zero read.
    l = box3d::PlanStacked({1e9, 1e9 + 0.009, 9, 0.0005}, text);
    EXPECT_EQ(l.offset.text, "+1e9");
    EXPECT_EQ(l.texts.front(), "0.000");
    EXPECT_EQ(l.texts.back(), "0.009");
    // Near zero, as ever.
    l = box3d::PlanStacked({0, 10, 2, 1}, text);
    EXPECT_EQ(l.texts, (std::vector<std::string>{"0.0", "5.0", "10.0"}));
    EXPECT_TRUE(box3d::PlanStacked({0, 10, 0, 1}, text).texts.empty());
}

TEST(AxisLabels, ColourBarLabelsFromAnOffsetWhereWrittenOutTheyLeaveThePicture) {
    // Seven pixels a character, a picture 548 pixels wide: 1e9 + 0..0.009
    // written out would reach past the right edge.
    const labels::TextExtent text{[](const std::string& s) { return 7.0 * static_cast<double>(s.size()); }, 9, 2};
    ColourBarLabels bar = PlanColourBarLabels(1e9, 1e9 + 0.009, 548, 581, text);
    EXPECT_EQ(bar.labels.offset.text, "+1e9");
    EXPECT_EQ(bar.labels.texts.front(), "0");
    EXPECT_EQ(bar.labels.texts.back(), "0.008");  // 1e9 + 0.009 is a hair below it
    bar = PlanColourBarLabels(0, 100, 548, 581, text);
    EXPECT_EQ(bar.labels.texts, (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
}

}  // namespace
