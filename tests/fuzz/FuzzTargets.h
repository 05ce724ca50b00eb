#pragma once

#include "Mutator.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace tavlin::fuzz
{

/** What one input did: whether the entrance took it (rather than refusing it as
    unreadable) and, if a check failed, what went wrong. */
struct Outcome
{
    bool accepted = false;
    juce::String fault;
};

/** One entrance for outside data. run takes one input; crashes and sanitizer reports
    end the process. */
struct Target
{
    const char* name;
    std::vector<std::string> tokens;   // pieces of the format for the mutator
    size_t maxSize;
    std::function<Outcome (const Bytes&)> run;
};

/** Whether two blocks hold the same bytes. The framework's own comparison hands memcmp a
    null pointer for an empty block, which UndefinedBehaviorSanitizer reports. */
bool sameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b) noexcept;

/** The writers' target: names, sizes and failures injected into the write path. */
Target writerTarget();

/** Bank import into a folder of clashing names (BankImportTarget.cpp). */
Target bankImportTarget();

class Harness;

/** Owns the processor the targets feed (its presets folder a temporary one). */
class TargetSet
{
public:
    TargetSet();
    ~TargetSet();

    const std::vector<Target>& all() const noexcept { return targets; }
    const Target* find (const juce::String& name) const;

private:
    std::unique_ptr<Harness> harness;
    std::vector<Target> targets;
};

} // namespace tavlin::fuzz
