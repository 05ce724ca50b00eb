#pragma once

#include <juce_core/juce_core.h>

#include <iostream>

/** One PASS/FAIL line per check, counted for the summary of a Windows check program. */
struct CheckLog
{
    int passed = 0, failed = 0;

    bool expect (bool ok, const juce::String& what)
    {
        std::cout << (ok ? "PASS: " : "FAIL: ") << what << std::endl;
        ++(ok ? passed : failed);
        return ok;
    }
};
