/*
 * Checks scripted input from text to effect: InputScript parses lines into stamped events, and
 * ScriptedInputSource replays those that are due into an Input or hands them to callbacks. The
 * parser tests compare event fields and exact error messages, including those for unsuitable
 * files. The replay tests poll with times and frame numbers of their own choosing, so no real
 * clock is involved. In frame order, BeginFrame comes before PollAt and EndPoll after it, and only
 * then is the Input queried.
 */
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "support/TestScreen.h"
#include "support/TestUtil.h"

namespace sg {
namespace {

using Verb = InputScript::Verb;
using Action = InputScript::Action;

// Parses a line that should give exactly one event. The checks are EXPECT because ASSERT can't be
// used in a function that returns a value, so a failed parse goes on and returns a default event
// instead of indexing an empty list.
InputScript::Event ParseOne(const std::string& line) {
    InputScript s;
    EXPECT_TRUE(s.Parse(line, "t.txt")) << s.error();
    EXPECT_EQ(s.events().size(), 1u) << line;
    return s.events().empty() ? InputScript::Event{} : s.events()[0];
}

TEST(InputScriptParse, GoodLines) {
    struct Case {
        const char* line;
        Verb verb;
        Action action;
        const char* name;
        // Holds what the verb's numbers mean: x and y for a touch or mouse move, x alone for an
        // axis, three components for head, compass and accel. Verbs without numbers leave it at
        // zero.
        Vec3 value;
        // The touch id, or the number of the mouse button: "mouse up right" gives 1. It is 0 for
        // the other verbs.
        int id;
    } cases[] = {
        {"at 1.5 key down Escape", Verb::Key, Action::Down, "Escape", {}, 0},
        {"at 0 key up Left Ctrl", Verb::Key, Action::Up, "Left Ctrl", {}, 0},
        {"frame 3 key down =", Verb::Key, Action::Down, "=", {}, 0},
        {"at 2 axis Mouse X -0.25", Verb::Axis, Action::None, "Mouse X", {-0.25f, 0, 0}, 0},
        {"at 2 button down Fire1", Verb::Button, Action::Down, "Fire1", {}, 0},
        {"at 2 touch down 1 0.25 0.75", Verb::Touch, Action::Down, "", {0.25f, 0.75f, 0}, 1},
        {"at 2 touch up 1", Verb::Touch, Action::Up, "", {}, 1},
        {"at 2 mouse move 12 -4", Verb::MouseMove, Action::Move, "", {12, -4, 0}, 0},
        {"at 2 mouse up right", Verb::MouseButton, Action::Up, "", {}, 1},
        {"at 2 head 90 -10 5", Verb::Head, Action::None, "", {90, -10, 5}, 0},
        // The bounds themselves are what a device can give.
        {"at 2 head -360 0 360", Verb::Head, Action::None, "", {-360, 0, 360}, 0},
        {"at 2 mouse move 10000 -10000", Verb::MouseMove, Action::Move, "", {10000, -10000, 0}, 0},
        {"at 2 axis Horizontal -1", Verb::Axis, Action::None, "Horizontal", {-1, 0, 0}, 0},
        {"at 2 look Mars", Verb::Look, Action::None, "Mars", {}, 0},
        {"at 2 compass 10 20 -30", Verb::Compass, Action::None, "", {10, 20, -30}, 0},
        {"at 2 accel 0 -1 0", Verb::Accel, Action::None, "", {0, -1, 0}, 0},
        {"at 2 click ShowSettingsOnClick(true)",
         Verb::Click,
         Action::None,
         "ShowSettingsOnClick(true)",
         {},
         0},
        {"at 2 screenshot shots/the menu.png", Verb::Screenshot, Action::None, "shots/the menu.png", {}, 0},
        {"at 9   quit   # done", Verb::Quit, Action::None, "", {}, 0},
        {"frame 5 gl lose", Verb::Gl, Action::None, "lose", {}, 0},
        {"frame 9 gl restore", Verb::Gl, Action::None, "restore", {}, 0},
    };
    for (const Case& c : cases) {
        InputScript::Event e = ParseOne(c.line);
        EXPECT_EQ(e.verb, c.verb) << c.line;
        EXPECT_EQ(e.action, c.action) << c.line;
        EXPECT_EQ(e.name, c.name) << c.line;
        EXPECT_EQ(e.value, c.value) << c.line;
        EXPECT_EQ(e.id, c.id) << c.line;
    }
    // A key name runs to the end of the line, spaces included, and is also resolved to its enum
    // value.
    EXPECT_EQ(ParseOne("at 1 key down Left Ctrl").key, Key::LeftCtrl);
    // The "tag:" prefix is taken off the name and survives only as the flag.
    InputScript::Event tag = ParseOne("at 1 look tag:Enemy");
    EXPECT_TRUE(tag.byTag);
    EXPECT_EQ(tag.name, "Enemy");
    // A stamp is either a frame number or a time in seconds; atFrame tells which of the two fields
    // counts.
    InputScript::Event stamp = ParseOne("frame 40 quit");
    EXPECT_TRUE(stamp.atFrame);
    EXPECT_EQ(stamp.frame, 40);
    EXPECT_DOUBLE_EQ(ParseOne("at 2.25 quit").seconds, 2.25);

    InputScript s;
    ASSERT_TRUE(s.Parse("# a comment\n\n   \nat 1 quit\r\n\tat 2 quit\n", "t.txt")) << s.error();
    ASSERT_EQ(s.events().size(), 2u);
    EXPECT_EQ(s.events()[0].line, 4);
    EXPECT_EQ(s.events()[1].line, 5);
}

// Pins the whole message, FILE:LINE: reason, since that is what leads a script's writer to the
// mistake. A number that can't be read and one outside its range get different texts: 'fast' is
// just a bad axis value, while -1.01 also names the range -1..1.
TEST(InputScriptParse, BadLinesNameFileLineAndReason) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"key down Escape", "s.txt:1: expected 'at SECONDS' or 'frame N', got 'key'"},
        {"# ok\nat x quit", "s.txt:2: bad time 'x'"},
        {"at -1 quit", "s.txt:1: bad time '-1'"},
        {"frame 2.5 quit", "s.txt:1: bad frame number '2.5'"},
        {"at 1", "s.txt:1: missing verb"},
        {"at", "s.txt:1: missing SECONDS after 'at'"},
        {"at 1 jump", "s.txt:1: unknown verb 'jump'"},
        {"at 1 key press Escape", "s.txt:1: expected key down|up NAME"},
        {"at 1 key down Hyper", "s.txt:1: unknown key 'Hyper'"},
        {"at 1 axis Sideways 1", "s.txt:1: unknown axis 'Sideways'"},
        {"at 1 axis Horizontal fast", "s.txt:1: bad axis value 'fast'"},
        {"at 1 button down Fire9", "s.txt:1: unknown button 'Fire9'"},
        {"at 1 touch down 0 0.5", "s.txt:1: expected touch down|move|up ID X Y"},
        {"at 1 touch down 0 1.5 0.5", "s.txt:1: touch position must be within 0..1 of the screen"},
        {"at 1 touch down -1 0.5 0.5", "s.txt:1: bad touch id '-1'"},
        {"at 1 mouse down middle", "s.txt:1: unknown mouse button 'middle'"},
        {"at 1 mouse move 3", "s.txt:1: expected mouse move DX DY"},
        {"at 1 head 1 2", "s.txt:1: expected head YAW PITCH ROLL"},
        {"at 1 compass 1 2 z", "s.txt:1: bad field 'z'"},
        {"at 1 look", "s.txt:1: expected look NAME or look tag:TAG"},
        {"at 1 look tag:", "s.txt:1: expected a tag after 'tag:'"},
        {"at 1 click", "s.txt:1: expected click NAME"},
        {"at 1 screenshot", "s.txt:1: expected screenshot PATH"},
        {"at 1 quit now", "s.txt:1: quit takes no arguments"},
        {"at 1 gl", "s.txt:1: expected gl lose|restore"},
        {"at 1 gl reset", "s.txt:1: expected gl lose|restore"},
        {"at 1 gl lose now", "s.txt:1: expected gl lose|restore"},
        // Numbers beyond what a device gives (a huge one reached the poses as NaN), numbers a
        // 32-bit float cannot hold, and non-finite ones, are never taken.
        {"at 1 axis Horizontal 1e300", "s.txt:1: bad axis value '1e300': out of range (-1..1)"},
        {"at 1 axis Horizontal -1.01", "s.txt:1: bad axis value '-1.01': out of range (-1..1)"},
        {"at 1 mouse move 3.4e38 -2", "s.txt:1: bad mouse dx '3.4e38': out of range (-10000..10000)"},
        {"at 1 mouse move 0 -10001", "s.txt:1: bad mouse dy '-10001': out of range (-10000..10000)"},
        {"at 1 head 0 -4e38 0", "s.txt:1: bad angle '-4e38': out of range (-360..360)"},
        {"at 1 head 0 0 361", "s.txt:1: bad angle '361': out of range (-360..360)"},
        {"at 1 compass 0 5001 0", "s.txt:1: bad field '5001': out of range (-5000..5000)"},
        {"at 1 accel 0 -16.5 0", "s.txt:1: bad acceleration '-16.5': out of range (-16..16)"},
        {"at 1 mouse move nan 0", "s.txt:1: bad mouse dx 'nan'"},
        {"at 1 accel inf 0 0", "s.txt:1: bad acceleration 'inf'"},
        {"at 1e400 quit", "s.txt:1: bad time '1e400'"},
        {"at nan quit", "s.txt:1: bad time 'nan'"},
        {"frame 99999999999999999999 quit", "s.txt:1: bad frame number '99999999999999999999'"},
        {"at 1 touch down 99999999999 0.5 0.5", "s.txt:1: bad touch id '99999999999'"},
    };
    for (const Case& c : cases) {
        InputScript s;
        EXPECT_FALSE(s.Parse(c.text, "s.txt")) << c.text;
        EXPECT_EQ(s.error(), c.error);
        // A refused script holds no events, so none of it can be replayed.
        EXPECT_TRUE(s.events().empty());
    }
}

TEST(InputScriptParse, LoadTakesOnlyARegularFileOfBoundedSize) {
    test::TempDir dir;
    // An ASSERT, because without the FIFO its case would only test a missing file.
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
    // One byte over the limit: 4 << 20 is 4194304, and the file has 4194305. It is a single
    // comment line, so only its size is a reason to refuse it. The temporary stream closes at the
    // end of the statement, which puts the content on disk before Load looks at it.
    std::ofstream(dir.File("huge.txt")) << std::string((4 << 20) + 1, '#');
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {dir.File("none.txt"), "No such file or directory"},
        {dir.File("fifo"), "is a FIFO, not a regular file"},  // would block the start if opened
        {dir.path(), "is a directory, not a regular file"},   // once ran as an empty script
        {"/dev/zero", "is a device, not a regular file"},     // once ran out of memory
        {dir.File("huge.txt"), "is larger than 4194304 bytes"},
    };
    for (const Case& c : cases) {
        InputScript s;
        EXPECT_FALSE(s.Load(c.path));
        // File errors name the path but no line, as nothing has been parsed yet.
        EXPECT_EQ(s.error(), c.path + ": cannot open (" + c.reason + ")");
    }
    // A token that fills a line is shortened in the message.
    InputScript s;
    // The unknown verb is 100004 characters long; quoting it whole would flood the log.
    EXPECT_FALSE(s.Parse("at 1 jump" + std::string(100000, 'x'), "s.txt"));
    EXPECT_LT(s.error().size(), 120u);
}

// Builds a source from script text that is expected to parse. The source takes over the script,
// and handlers that are not given stay empty.
ScriptedInputSource SourceFor(const char* text, ScriptedInputSource::Handlers h = {}) {
    InputScript s;
    EXPECT_TRUE(s.Parse(text, "run.txt")) << s.error();
    return ScriptedInputSource(std::move(s), std::move(h));
}

TEST(ScriptedInputSource, FiresInTheFirstFrameThatReachesTheStamp) {
    // Out of file order on purpose: each event keeps its own stamp; ties go in file order.
    ScriptedInputSource src = SourceFor(
        "at 0.2 key down G\n"
        "at 0.05 key down O\n"
        "frame 4 key up O\n"
        "at 0.2 key up G\n"
        "at 0.07 axis Horizontal 0.5\n");
    Input in;
    std::vector<std::string> seen;
    double t = 0.0;
    // Eleven frames of 0.02 s, so t runs from 0.02 to about 0.22 and passes every stamp in the
    // script.
    for (long frame = 1; frame <= 11; ++frame) {
        t += 0.02;  // summed as the clock sums it: frame 10 reads 0.19999999999999998
        in.BeginFrame();
        src.PollAt(in, t, frame);
        in.EndPoll(0.02f);
        std::string s;
        if (in.GetKeyDown(Key::O)) s += "O+";
        if (in.GetKeyUp(Key::O)) s += "O-";
        if (in.GetKeyDown(Key::G)) s += "G+";
        if (in.GetKeyUp(Key::G)) s += "G-";
        // Looks for G still being down after the poll. It never shows up in the expected list,
        // because the press and the release fall in the same frame.
        if (in.GetKey(Key::G)) s += "held";
        if (in.GetAxisRaw("Horizontal") != 0.0f) s += "H";
        seen.push_back(s);
    }
    // The press of O, stamped 0.05, fires in frame 3, where t is 0.06. Frame 4 takes both its own
    // frame stamp and the axis of 0.07, as t is 0.08. Frame 10 is just short of 0.2 through
    // rounding and must still fire both G events, so an exact comparison would be a frame late.
    // The axis keeps its value from frame 4 on, as no later line changes it.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "", "O+", "O-H", "H", "H", "H", "H", "H", "G+G-H", "H"}));
    EXPECT_TRUE(src.finished());
}

TEST(ScriptedInputSource, DrivesInputInScreenPixels) {
    ScriptedInputSource src = SourceFor(
        "at 0 touch down 2 0.25 0.5\n"
        "at 0 mouse move 100 50\n"
        "at 0 mouse down left\n"
        "at 0 head 30 -5 0\n"
        "at 0 compass 0 40 0\n"
        "at 0 accel 0 -1 0\n"
        "at 0 button down Fire1\n");
    // Has to be in place before the poll, because touch positions are fractions that are scaled by
    // the screen's size.
    test::TestScreen screen(800, 600);
    Input in;
    in.BeginFrame();
    src.PollAt(in, 0.0, 1);
    in.EndPoll(0.02f);
    // Guards the GetTouch call below, which goes by index: the touch scripted with id 2 is found
    // at index 0.
    ASSERT_GE(in.touchCount(), 1);
    // 0.25 of 800 and 0.5 of 600.
    EXPECT_EQ(in.GetTouch(0).position, Vec2(200, 300));
    // A positive dy lowers y: the 50 is taken off the screen height of 600, leaving 550.
    EXPECT_EQ(in.mousePosition(), Vec2(100, 550));
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.headPose(), Vec3(30, -5, 0));
    EXPECT_EQ(in.compassRawVector(), Vec3(0, 40, 0));
    EXPECT_EQ(in.acceleration(), Vec3(0, -1, 0));
    EXPECT_TRUE(in.GetButtonDown("Fire1"));
}

TEST(ScriptedInputSource, SceneVerbsGoToHandlersAndMissesWarn) {
    std::vector<std::string> calls;
    ScriptedInputSource::Handlers h;
    // The return value tells the source whether a target was found. Only Mars is, so the tag line
    // is a miss.
    h.look = [&](std::string_view t, bool byTag) {
        calls.push_back(std::string(byTag ? "look tag " : "look ") + std::string(t));
        return t == "Mars";
    };
    h.click = [&](std::string_view n) {
        calls.push_back("click " + std::string(n));
        return n == "NewGameOnClick";
    };
    // Returns nothing, so unlike look, click, gl and screenshot this verb can't report a miss.
    h.head = [&](const Vec3& v) { calls.push_back("head " + std::to_string(int(v.x))); };
    // A run without a window draws nothing to take a picture of.
    h.screenshot = [&](const std::string& path) {
        calls.push_back("screenshot " + path);
        return false;
    };
    // Only records the call. The lines after quit in the script are due in the same poll and are
    // still delivered.
    h.quit = [&] { calls.push_back("quit"); };
    h.gl = [&](bool lose) {
        calls.push_back(lose ? "gl lose" : "gl restore");
        // Losing the context succeeds and restoring it fails, so one handler covers both outcomes.
        return lose;
    };
    // All nine events share the stamp 0 and therefore go out in file order during a single poll.
    // The line numbers in the warnings come from this text.
    ScriptedInputSource src = SourceFor(
        "at 0 look Mars\nat 0 look tag:Enemy\nat 0 click NewGameOnClick\n"
        "at 0 click Gone\nat 0 head 45 0 0\nat 0 quit\nat 0 gl lose\nat 0 gl restore\nat 0 screenshot a.png\n",
        h);
    test::LogCapture log;
    Input in;
    src.PollAt(in, 0.0, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"look Mars", "look tag Enemy", "click NewGameOnClick",
                                               "click Gone", "head 45", "quit", "gl lose", "gl restore",
                                               "screenshot a.png"}));
    // One for each handler that returned false: the tag, Gone, gl restore and the screenshot.
    EXPECT_EQ(log.Count("warning:"), 4);
    EXPECT_TRUE(log.Contains("run.txt:2: look tag:Enemy: no active target"));
    EXPECT_TRUE(log.Contains("run.txt:4: click Gone: no active button of that name"));
    EXPECT_TRUE(log.Contains("run.txt:8: gl restore: no OpenGL context in this run"));
    EXPECT_TRUE(log.Contains("run.txt:9: screenshot a.png: nothing is drawn in this run"));
}

// A name lookup takes no account of distance, while a tag lookup picks the active object nearest
// to the given point.
TEST(ScriptedInputSource, FindLookTargetByNameOrNearestTag) {
    World w(0.02);
    w.CreateObject("Mars").transform().SetPosition(Vec3(0, 0, 50));
    SceneObject& far = w.CreateObject("E1");
    far.SetTag("Enemy");
    far.transform().SetPosition(Vec3(0, 0, 100));
    SceneObject& near = w.CreateObject("E2");
    near.SetTag("Enemy");
    near.transform().SetPosition(Vec3(10, 0, 0));
    SceneObject& hidden = w.CreateObject("E3");
    hidden.SetTag("Enemy");
    hidden.SetActive(false);

    EXPECT_EQ(ScriptedInputSource::FindLookTarget(w, "Mars", false, Vec3(0)), w.Find("Mars"));
    // From the origin E2 is 10 away and E1 is 100.
    EXPECT_EQ(ScriptedInputSource::FindLookTarget(w, "Enemy", true, Vec3(0)), &near);
    // From z = 90 the order turns round: E1 is 10 away and E2 about 90.6.
    EXPECT_EQ(ScriptedInputSource::FindLookTarget(w, "Enemy", true, Vec3(0, 0, 90)), &far);
    // E3 exists under this name, but an inactive object is no target.
    EXPECT_EQ(ScriptedInputSource::FindLookTarget(w, "E3", false, Vec3(0)), nullptr);
}

}  // namespace
}  // namespace sg
