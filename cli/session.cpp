/*
 * Runs the main window hidden and collects the message boxes raised meanwhile. Construct the
 * session, check Ready, then Open a calculator, Pump its posted messages and take the boxes. The
 * window and the active dialog are program-wide state, not members.
 */
#include "cli/session.h"

#include "platform/kernel/text_encoding.h"
#include "platform/start/application.h"
#include "shell/shell.h"
#include "state/app_state.h"

#include <cstdio>

OffScreenSession::OffScreenSession() {
    // Recording starts before the window is made, so boxes raised during its creation are kept
    // too. The recorder holds this member's address, so the destructor must withdraw it.
    RecordMessageBoxes(&messages_);
    if (RegisterMainClass(ProgramInstance())) {
        CreateMainWindow(ProgramInstance(), SW_HIDE);
    }
}

OffScreenSession::~OffScreenSession() {
    RecordMessageBoxes(nullptr);
}

bool OffScreenSession::Ready() const {
    return MainWindow && IsWindow(MainWindow);
}

HWND OffScreenSession::Open(const CalculatorEntry& calculator) {
    SendMessage(MainWindow, WM_COMMAND, static_cast<WPARAM>(calculator.command), 0);
    // SendMessage returns after the command is handled, so the result can be checked at once.
    // Comparing the command rejects a different calculator's dialog left active.
    return ActiveDialog && IsWindow(ActiveDialog) && ActiveCommand == calculator.command ? ActiveDialog
                                                                                         : HWND{};
}

void OffScreenSession::Pump() {
    MSG msg;
    // A bound keeps a poster that never stops from hanging the command.
    for (int turns = 0; turns < 10000 && PeekMessage(&msg, PM_REMOVE); ++turns) {
        if (msg.message == WM_QUIT) {
            return;
        }
        DispatchLoopMessage(msg);
    }
}

std::vector<HeadlessMessage> OffScreenSession::TakeMessages() {
    std::vector<HeadlessMessage> taken;
    taken.swap(messages_);
    return taken;
}

void SayError(const std::string& utf8) {
    std::fprintf(stderr, "coinwise: %s\n", utf8.c_str());
}

void WriteOut(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

std::string MessageTexts(const std::vector<HeadlessMessage>& messages) {
    std::string texts;
    for (const HeadlessMessage& message : messages) {
        texts += (texts.empty() ? "" : "\n") + Utf8FromLatin1(message.text);
    }
    return texts;
}
