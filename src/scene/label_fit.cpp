/*
 * Keeps the label choices of the last compiled picture in one static list and checks them against
 * the current camera. ClearLabelDecisions empties the list, RecordLabelDecision appends to it, and
 * LabelDecisionsStillHold recomputes each decision's two scales through PictureScale and asks
 * labels::Pick again.
 */
#include "scene/label_fit.h"

#include <vector>

#include "scene/camera.h"

namespace {

// Function-local static, built on first use and shared by all calls.
std::vector<labels::Decision>& decisions() {
    static std::vector<labels::Decision> d;
    return d;
}

}  // namespace

void ClearLabelDecisions() { decisions().clear(); }

void RecordLabelDecision(const labels::Decision& decision) { decisions().push_back(decision); }

double PictureScale(const Cls4& camera, labels::ScaleSource source, double anchor) {
    double x = 1, y = 1;
    switch (source) {
    case labels::ScaleSource::Fixed: return 1;
    case labels::ScaleSource::FramePixelsX: camera.PixelsPerUnit(x, y); return x;
    case labels::ScaleSource::FramePixelsY: camera.PixelsPerUnit(x, y); return y;
    // The view of a 2-D document looks down the scene's z axis.
    case labels::ScaleSource::FrameLeftPixels:
        camera.PixelsPerUnit(x, y);
        // Pixels from the view's left edge to the anchor: with RefPos.X 10, VolWidth 4, anchor 9
        // and 50 pixels per unit, (9 - 8) * 50 = 50.
        return (anchor - (camera.RefPos.X - camera.VolWidth / 2)) * x;
    // The overlay's square spans the picture: 100 units across and up.
    case labels::ScaleSource::PicturePixelsX: return camera.ScreenWidth / 100;
    case labels::ScaleSource::PicturePixelsY: return camera.ScreenHeight / 100;
    }
    // Reached only for a source outside the listed cases.
    return 1;
}

bool LabelDecisionsStillHold(const Cls4& camera) {
    for (const labels::Decision& d : decisions()) {
        const labels::Scales now{d.alongFactor * PictureScale(camera, d.along, d.anchor),
                                 d.acrossFactor * PictureScale(camera, d.across, d.anchor)};
        // Stops at the first changed choice; an empty list always holds.
        if (labels::Pick(d.needs, now) != d.chosen) return false;
    }
    return true;
}
