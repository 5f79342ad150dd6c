#pragma once
// The solver's refusals, each known by a stable part of its text, and when each is false: the
// judge of every message in one table, to be updated where the messages change. A message of no
// kind here is counted as unknown.
#include <string>
#include <vector>

#include "sweep_evidence.h"

namespace sweep {

struct MessageKind {
    const char* name;      // short, for the tables
    const char* prefix;    // the message starts so
    const char* fragment;  // and holds this ("" for none)
    // Where true, the message is a right end at a minimum (parameters the data cannot determine).
    bool endsAtMinimum;
    // Why the message is false for this fit; empty where it is true.
    std::string (*falseBecause)(Evidence& e);
};

const std::vector<MessageKind>& messageKinds();

// The index in messageKinds() of the message's kind, or -1.
int messageKindOf(const std::string& message);

// The parameters a message names ("the parameters b and d"), as indices from a = 0.
std::vector<int> namedParameters(const std::string& message);

// Where a message names a method, it must name the one that ran, and advise only the other one.
// Empty where it does; else what is wrong.
std::string methodFault(const std::string& message, solver::FitMethod ran);

}  // namespace sweep
