#pragma once
// Process-level services: the message box and the fatal exit.
#include <functional>
#include <string_view>

namespace platform {

// A modal box with an OK button (texts are Windows-1252). Shown through SDL when a display
// exists; where SDL cannot show its box there (the reason is logged once), the program draws one
// of its own over its last frame and waits for it; otherwise the title and text go to standard
// error.
void message_box(std::string_view title, std::string_view text);

// A question box with Yes and No; true for Yes. Texts are Windows-1252. Shown as message_box's,
// the program's own box answered by the mouse, Enter (Yes) or Esc (No). Without a display nobody
// can answer: the question goes to standard error and the answer is No, so that nothing is
// overwritten unasked.
bool ask_yes_no(std::string_view title, std::string_view text);

// Test machinery: with `on` false SDL's boxes are not tried (as on a display that cannot show
// them), so that the program's own box comes up; and a function called after each frame of the
// program's own box has been presented (a test reads it and answers).
void use_system_boxes(bool on);
void set_box_frame_hook(std::function<void()> hook);

// Stand-ins for the boxes (tests script them): while set, each message box and each question goes
// to them instead of the screen or standard error, and a question takes their answer. Empty
// functions bring the boxes back.
using MessageHook = std::function<void(std::string_view title, std::string_view text)>;
using QuestionHook = std::function<bool(std::string_view title, std::string_view text)>;
void set_box_hooks(MessageHook message, QuestionHook question);

// True when a real display can be opened (not the dummy video driver, and an X or Wayland server).
bool display_available();

// Ends the process at once with `code`, flushing standard output and error first.
[[noreturn]] void exit_process(int code);

}  // namespace platform
