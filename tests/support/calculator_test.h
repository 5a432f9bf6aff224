// What the tests of the calculator dialogs share: the program's main window, a
// calculator opened through its menu item, the messages it shows and typing
// into several of its fields in turn.
#pragma once

#include "tests/support/app_driver.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Message boxes by their text and caption, in the order they were shown.
using Boxes = std::vector<std::pair<std::string, std::string>>;

// A field and the keys to type into it; nullptr types nothing there.
struct FieldKeys {
    int id;
    const char* keys;
};

class CalculatorTest : public ::testing::Test {
protected:
    // Chooses the menu item (e.g. {"&Calculations", "&Compound Interest"}) and
    // expects a calculator dialog to be open afterwards; a fatal failure when not.
    void OpenCalculator(const std::vector<std::string>& menuPath);

    // The texts and captions of the boxes shown since the last call. Each box is
    // expected to be owned by the open dialog and to have OK and the exclamation
    // icon, as every message of a calculator has.
    Boxes Messages();

    // Types each field's keys in the order given, skipping a field without keys.
    void Fill(std::initializer_list<FieldKeys> fields);

    // Presses Tab once for each id, expecting the focus on that control after
    // each press.
    void ExpectTabOrder(std::initializer_list<int> ids);

    AppDriver app;
};
