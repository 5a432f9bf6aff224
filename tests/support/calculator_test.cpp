/*
 * Steps shared by the calculators' tests, all acting on the dialog that OpenCalculator leaves in
 * the one AppDriver, so that call comes first.
 */
#include "tests/support/calculator_test.h"

#include "platform/core/user.h"

void CalculatorTest::OpenCalculator(const std::vector<std::string>& menuPath) {
    ASSERT_TRUE(app.Choose(menuPath));
    ASSERT_TRUE(app.Dialog());
}

Boxes CalculatorTest::Messages() {
    Boxes shown;
    for (const MessageBoxRecord& box : app.TakeMessages()) {
        // Compared with the dialog known now, not when the box appeared, so take messages before
        // moving to another dialog.
        EXPECT_EQ(box.owner, app.Dialog()) << box.text;
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION)) << box.text;
        shown.emplace_back(box.text, box.caption);
    }
    return shown;
}

void CalculatorTest::Fill(std::initializer_list<FieldKeys> fields) {
    for (const FieldKeys& field : fields) {
        if (field.keys) {
            app.Type(field.id, field.keys);
        }
    }
}

void CalculatorTest::ExpectTabOrder(std::initializer_list<int> ids) {
    int presses = 0;
    // Counting starts from the control that has the focus at the call.
    for (int id : ids) {
        app.Key(Qt::Key_Tab);
        ++presses;
        EXPECT_EQ(app.FocusId(), id) << "after " << presses << " presses of Tab";
    }
}
