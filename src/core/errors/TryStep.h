#pragma once
// Sequences whose steps are each skipped on failure: a step that throws is left out and the
// following ones still run.

#include <exception>

namespace rondeka {

template <typename Step>
void TryStep(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
        // The step is skipped; the following ones still run.
    }
}

}  // namespace rondeka
