#pragma once
// The label choices of the picture last compiled (2-D frame, colour bars),
// kept so that a zoom or a new size of the picture compiles the picture again
// only when a choice would change: bitmap text keeps its pixels while the
// scene's grow or shrink under it.
#include "scene/axis_labels.h"

class Cls4;

void ClearLabelDecisions();
void RecordLabelDecision(const labels::Decision& decision);
// The scale a decision reads, with this camera and picture (anchor: the
// decision's scene x, for the pixels left of it).
double PictureScale(const Cls4& camera, labels::ScaleSource source, double anchor = 0);
// Whether every decision recorded would come out the same now.
bool LabelDecisionsStillHold(const Cls4& camera);
