/*
 * Brings the platform up before the benchmarks run, and empties the message queue without
 * blocking.
 */
#include "bench/windows.h"

#include "bench/checked.h"
#include "platform/core/observe.h"
#include "platform/core/user.h"
#include "platform/kernel/module_resources.h"
#include "platform/start/application.h"

#include <cstdio>
#include <string>

void Drain() {
    MSG msg;
    // Messages that a handler posts meanwhile are dispatched too; an empty queue ends the loop.
    while (PeekMessage(&msg, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
}

int RunWindowBenchmarks(int argc, char** argv, Observer* observer) {
    std::string whyNot;
    if (!StartPlatform(argc, argv, &whyNot)) {
        std::fprintf(stderr, "%s\n", whyNot.c_str());
        return 1;
    }
    SetModuleResources(kModuleResources);
    if (observer) {
        SetObserver(observer);
    }
    if (!InitializeCheckedBenchmarks(&argc, argv)) {
        return 2;
    }
    // The result is held so that the observer stays set until the run ends.
    const int result = RunCheckedBenchmarks();
    if (observer) {
        SetObserver(nullptr);
    }
    return result;
}
