// The main() of every test program brings the platform up offscreen and
// watches it through an observer of its own before any test runs, so that no
// message box is ever shown for real: a box that no test asked for is a test
// failure naming its text and caption, and it is answered at once with its
// first button. A test that expects boxes installs its own observer (Driver
// does) and puts the previous one back when done.
#pragma once

struct Observer;

// The observer installed while no test has one of its own.
Observer* UnexpectedBoxObserver();
