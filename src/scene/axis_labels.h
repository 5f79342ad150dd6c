#pragma once
// What the labels of an axis or a colour bar say and which values get one.
// The decimals follow the step between labelled values, so no two labels read
// alike. Where the labels at a step would run into one another (measured with
// the font that draws them), or be wider than the picture has room for, they
// are written relative to a common offset shown once at the axis end
// ("+1.7e9"), and failing that the next larger step is taken. Plain C++: the
// drawing code supplies measures and scales, and only draws.
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace labels {

inline constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// How a label writes its number: at least minDecimals decimals; trimZeros
// drops the decimals that are zero (down to minDecimals); grouping puts ","
// between thousands. From 1e15 on, the exponent form with 15 digits.
struct NumberForm {
    int minDecimals = 0;
    bool trimZeros = true;
    bool grouping = true;
};
inline constexpr NumberForm kFrame2DForm{0, true, true};     // "0", "0.5", "1,000"
inline constexpr NumberForm kFrame3DForm{1, false, true};    // "0.0", "5.0", "1,000.0"
inline constexpr NumberForm kColourBarForm{0, true, false};  // "0", "0.2", "1000"

// v with `decimals` decimals in the form; "." as the decimal point whatever
// the locale, and never "-0".
std::string NumberText(double v, int decimals, NumberForm form);

// The fewest decimals that tell apart values a step apart: 10^-d at most the
// step, or a thousandth of it more.
int StepDecimals(double step);

// The nice step (1, 2 or 5 times a power of ten) after the given one.
double NextNiceStep(double step);

// A round number near the values lo..hi (lo <= hi, both of one sign) that
// leaves labels below ten times their span, with the fewest significant
// digits, taken below lo where that does as well: 1.7e9 for
// 1,700,000,000..1,700,000,018. None (0, "") when the values reach zero or
// the labels would not get shorter.
struct Offset {
    double value = 0;
    std::string text;  // "+1.7e9", "-2.46e6": value = label + offset
};
Offset CommonOffset(double lo, double hi, double step);

// Values first + i * step for i < count, labelled with the decimals of
// `resolution` (0: of the step), so that a set of every second value of an
// axis writes them as the axis' every value would.
struct Ticks {
    double first = 0, step = 0;
    long count = 0;
    double resolution = 0;
    // Counted in steps where first + i * step would overflow on the way.
    double at(long i) const;
    double last() const { return at(count - 1); }
};

// Where a label lies beside the place of its value along the axis.
enum class Placement {
    Centred,  // centred on the place
    Before,   // ending at the place, running toward smaller values
    Stacked,  // one above the other across the axis
};

// Scales the measures are compared at: `along` in measure units per data unit
// along the axis, `across` in measure units per unit of the room.
struct Scales {
    double along = 1, across = 1;
};

struct Rules {
    Placement placement = Placement::Centred;
    NumberForm form = kFrame2DForm;
    double gap = 0;              // least room between two labels, measure units
    double height = 0;           // a label's height, measure units (Stacked)
    double room = kNoLimit;      // the widest label, room units
    double roomReserved = 0;     // measure units of the room taken by other texts
    double offsetReach = kNoLimit;  // data units along the axis that the offset text has
    double offsetReserved = 0;      // measure units of that reach taken by other texts
};

using Measure = std::function<double(const std::string&)>;

// How wide a text is and how far its glyphs reach above and below the
// baseline, as the font that draws it puts them, in measure units.
struct TextExtent {
    Measure width;
    double ascent = 0, descent = 0;
    double height() const { return ascent + descent; }
};

// The least scales at which a set of labels fits: `along` keeps them apart
// (infinite for labels that read alike), `across` keeps them in their room.
struct Need {
    double along = 0, across = 0;
    bool metBy(Scales s) const;
};

// Which of the needs, tried in order, the scales choose: the first met; where
// none is, of those whose labels at least lie apart the one that needs the
// least room (room is wished for, labels apart are not); else the last.
std::size_t Pick(const std::vector<Need>& needs, Scales s);

// The labels of one axis as chosen.
struct AxisLabels {
    Ticks ticks;                     // the labelled values
    std::vector<std::string> texts;  // one per labelled value, of value - offset
    std::vector<double> widths;      // measured
    Offset offset;
    double offsetWidth = 0;
    double widest = 0;
    // The needs of the forms tried, in order, and the index of the one
    // chosen: at other scales Pick tells whether the choice would be the same.
    std::vector<Need> needs;
    std::size_t chosen = 0;
};

// The labels of the candidates, each tried as written and then with a common
// offset, that Pick chooses at the scales.
AxisLabels ChooseLabels(const std::vector<Ticks>& candidates, const Rules& rules, const Measure& measure, Scales now);

// A decision that holds while its scales keep the same pick: a choice of
// labels (several needs), or the place of a title (one). The sources say
// which scales of the picture `along` and `across` are, each times its
// factor: the pixels a scene unit of the 2-D frame takes, the pixels from the
// picture's left edge to the scene x `anchor`, or the pixels of a hundredth
// of the picture.
enum class ScaleSource { Fixed, FramePixelsX, FramePixelsY, FrameLeftPixels, PicturePixelsX, PicturePixelsY };
struct Decision {
    ScaleSource along = ScaleSource::Fixed, across = ScaleSource::Fixed;
    double alongFactor = 1, acrossFactor = 1;
    std::vector<Need> needs;
    std::size_t chosen = 0;
    double anchor = 0;
};

// A text that keeps its place while the room there, placeUnits at the scale
// its source now gives, clears `required`, and moves by the shortfall where
// not. The place holds at any scale above the one where it first clears, or,
// once moved, above the scale it was moved at; below that, the decision's
// second need (met at any scale) is picked, and the place is made anew.
// Appends that decision to `out` and returns the shortfall.
double MovedBy(double placeUnits, double scale, double required, ScaleSource source, std::vector<Decision>& out,
               double anchor = 0);

}  // namespace labels
