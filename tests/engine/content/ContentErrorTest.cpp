// SPDX-License-Identifier: MIT
// Broken content files: each must stop the load with one message that says which file,
// which object, component and setting, and what was wrong.
#include <algorithm>
#include <string>
#include <vector>

#include "ContentFixture.h"

namespace {

using contenttest::ContentTest;

// One row of the table: the text of a scene file and what its error must say. The test hands json
// to LoadError, which both prepares and builds it, so a row may hold a fault that is found at
// either stage. A row lists pieces of the message, so the wording around them can change without
// breaking it.
struct BadFile {
    // Goes into SCOPED_TRACE, so that a failed check names its row. It is not compared with the
    // error.
    const char* what;
    // An owning string and not a plain literal pointer, because the row for deep nesting is put
    // together at run time by Nested.
    std::string json;
    std::vector<std::string> message;  // substrings the error must contain
};

// Builds a scene with one chain of objects, each the only child of the one before. Nested(1) gives
// {"objects": [{"name": "n", "children": []}]}. The table asks for 70 levels, which is past the 64
// that its message quotes. The text stays valid JSON, so depth is its only fault and the parser
// has nothing to complain about first.
std::string Nested(int levels) {
    std::string s = R"({"objects": [)";
    // Each pass opens an object and its children array. The next loop must run as many times to
    // close them, array first, and the return closes the outer array and object.
    for (int i = 0; i < levels; ++i) s += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s + "]}";
}

const std::vector<BadFile> kBadFiles = {
    {"broken JSON, with its line and column",
     "{\n  \"objects\": [\n    {\"name\": \"A\",, }\n  ]\n}",
     {"content/scenes/test.json: broken JSON at line 3, column 18"}},
    // What the parser last read is quoted: bytes that are not text are written as \xNN.
    {"invalid UTF-8, shown escaped", "{\"objects\": [{\"name\": \"A\xff\xfe\"}]}",
     {"content/scenes/test.json: broken JSON at line 1, column 25: syntax error", "last read: '\"A\\xFF'"}},
    {"a number too big for JSON", "{\"objects\": [\n  {\"rotation\": 6e666}]}",
     {"content/scenes/test.json: broken JSON at line 2, column 16: number overflow parsing '6e666'"}},
    {"not a scene object", R"([1, 2])", {"content/scenes/test.json: expected an object {\"objects\": [...]}, got an array of 2"}},
    {"unknown top-level key", R"({"objects": [], "object": []})", {"content/scenes/test.json: unknown key 'object'; known: objects"}},
    {"objects not an array", R"({"objects": {"name": "A"}})", {"test.json: objects: expected an array of objects, got an object"}},
    {"an entry that is not an object", R"({"objects": [{"name": "A"}, 5]})", {"test.json: objects[1]: expected an object, got 5"}},
    {"unknown key on an object", R"({"objects": [{"name": "A", "postion": [1, 2]}]})",
     {"objects/A: unknown key 'postion'; known: name, id, tag, layer"}},
    {"unknown component type",
     R"({"objects": [{"name": "Level", "children": [{"name": "Door", "components": [{"type": "Dor"}]}]}]})",
     {"content/scenes/test.json: objects/Level/Door.components[0]: unknown component type 'Dor'"}},
    {"component without a type", R"({"objects": [{"name": "A", "components": [{"speed": 1}]}]})",
     {"objects/A.components[0]: a component needs a \"type\""}},
    {"unknown setting, with the known ones",
     R"({"objects": [{"name": "P", "components": [{"type": "Pointer", "traget": "#P"}]}]})",
     {"objects/P (Pointer): unknown setting 'traget' of Pointer; known: target, mover, movers"}},
    {"wrong type: a word for a number",
     R"({"objects": [{"name": "Level", "children": [{"name": "Door", "components": [{"type": "Mover", "speed": "fast"}]}]}]})",
     {"content/scenes/test.json: objects/Level/Door (Mover).speed: expected a number, got \"fast\""}},
    {"wrong type: a fraction for an integer", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "count": 2.5}]}]})",
     {"objects/A (Mover).count: expected an integer, got 2.5"}},
    {"integer out of range", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "count": 3000000000}]}]})",
     {"objects/A (Mover).count: expected an integer, got 3000000000 (out of range)"}},
    {"a number too big for a float", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "speed": 1e300}]}]})",
     {"objects/A (Mover).speed: expected a number, got 1e+300"}},
    {"one bad element of an array",
     R"({"objects": [{"name": "A", "components": [{"type": "Mover", "points": [[0, 0], [1]]}]}]})",
     {"objects/A (Mover).points[1]: expected [x, y], got an array of 1"}},
    {"unknown enum member", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "mode": "Sideways"}]}]})",
     {"(Mover).mode: expected one of Idle, Walk, Run, got \"Sideways\""}},
    {"enum number that is no member", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "mode": 2}]}]})",
     {"(Mover).mode: expected one of Idle, Walk, Run, got 2 (no member has that number)"}},
    {"a name for an enum without names", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "plain": "B"}]}]})",
     {"(Mover).plain: expected an integer, got \"B\""}},
    {"bad hex colour", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "tint": "#12345G"}]}]})",
     {"(Mover).tint: expected a colour"}},
    {"colour channel above 1", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "tint": [1, 0, 255]}]}]})",
     {"(Mover).tint: expected a colour"}},
    {"dangling #id", R"({"objects": [{"name": "P", "components": [{"type": "Pointer", "target": "#nobody"}]}]})",
     {"content/scenes/test.json: objects/P (Pointer).target: dangling reference '#nobody'"}},
    {"a reference without '#'", R"({"objects": [{"name": "P", "id": "p", "components": [{"type": "Pointer", "target": "p"}]}]})",
     {"objects/P (Pointer).target: expected \"#id\" of an object, got \"p\""}},
    {"a template's id is not the scene's",
     R"({"objects": [{"template": "Door"}, {"name": "P", "components": [{"type": "Pointer", "target": "#frame"}]}]})",
     {"objects/P (Pointer).target: dangling reference '#frame'"}},
    {"reference to an object without components",
     R"({"objects": [{"name": "Empty", "id": "e"}, {"name": "P", "components": [{"type": "Pointer", "mover": "#e"}]}]})",
     {"objects/P (Pointer).mover: '#e' (Empty) has no Mover component"}},
    {"reference to an object with other components (found while building)",
     R"({"objects": [{"name": "Q", "id": "q", "components": [{"type": "Pointer"}]},
                    {"name": "P", "components": [{"type": "Pointer", "movers": ["#q"]}]}]})",
     {"objects/P (Pointer).movers[0]: '#q' (Q) has no Mover component"}},
    {"duplicate id", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "children": [{"name": "C", "id": "x"}]}]})",
     {"objects/B/C.id: duplicate id 'x' (first given to objects/A)"}},
    {"unknown layer", R"({"objects": [{"name": "A", "layer": "Lava"}]})",
     {"objects/A.layer: unknown layer 'Lava'; known: Default, Player"}},
    {"missing template file, and where it was named",
     R"({"objects": [{"name": "Level", "children": [{"template": "Nope", "name": "N"}]}]})",
     {"content/scenes/test.json: objects/Level/N.template: template 'Nope' not found: fixtures/templates/Nope.json"}},
    {"missing template of a setting", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "prefab": "Nope"}]}]})",
     {"objects/A (Mover).prefab: template 'Nope' not found"}},
    {"template cycle", R"({"objects": [{"template": "CycleA"}]})",
     {"template cycle: CycleA -> CycleB -> CycleA", "[template 'CycleA' used at content/scenes/test.json: objects/CycleA.template]"}},
    {"a fault inside a template names the template file and the use",
     R"({"objects": [{"name": "Level", "children": [{"template": "Broken"}]}]})",
     {"fixtures/templates/Broken.json: Broken (Mover): unknown setting 'sped' of Mover",
      "[template 'Broken' used at content/scenes/test.json: objects/Level/Broken.template]"}},
    {"template name leaving the content folder", R"({"objects": [{"template": "../../secret"}]})",
     {"objects/secret.template: template '../../secret': a name holds only letters"}},
    {"template setting leaving the content folder",
     R"({"objects": [{"name": "A", "components": [{"type": "Mover", "prefab": "/etc/passwd"}]}]})",
     {"(Mover).prefab: template '/etc/passwd': a name holds only"}},
    {"override of a component the template's root lacks",
     R"({"objects": [{"template": "Crate", "override": {"Pointer": {"target": null}}}]})",
     {"objects/Crate.override: the template's root has no Pointer component to override"}},
    {"override of an unknown component", R"({"objects": [{"template": "Crate", "override": {"Mvoer": {}}}]})",
     {"objects/Crate.override: unknown component type 'Mvoer'"}},
    {"override with a wrong type", R"({"objects": [{"template": "Crate", "name": "C1", "override": {"Mover": {"speed": true}}}]})",
     {"objects/C1 (Mover).speed: expected a number, got true"}},
    {"override with a dangling #id", R"({"objects": [{"template": "Door", "override": {"Pointer": {"target": "#frame"}}}]})",
     {"objects/Door (Pointer).target: dangling reference '#frame'"}},
    {"unknown grid legend character",
     R"({"objects": [{"name": "Tiles", "grid": {"legend": {"#": "Crate"}, "rows": ["# #", "#x#"]}}]})",
     {"objects/Tiles.grid: unknown legend character 'x' at row 1, column 1"}},
    {"grid legend key of two characters", R"({"objects": [{"grid": {"legend": {"##": "Crate"}, "rows": []}}]})",
     {"objects/Grid.grid: a legend key is one character"}},
    {"grid legend entry with a bad override",
     R"({"objects": [{"name": "Tiles", "grid": {"legend": {"=": {"template": "Crate", "override": {"Mover": {"speed": "x"}}}}, "rows": ["="]}}]})",
     {"objects/Tiles/legend '=' (Mover).speed: expected a number, got \"x\""}},
    {"grid without rows", R"({"objects": [{"grid": {"legend": {}}}]})", {"objects/Grid.grid: a grid needs \"rows\""}},
    {"objects nested too deep", Nested(70), {"objects nested deeper than 64 levels"}},
    // What a component declares it needs.
    {"a required setting not given", R"({"objects": [{"name": "A", "components": [{"type": "Mover"}, {"type": "Needy"}]}]})",
     {"content/scenes/test.json: objects/A (Needy).target: required setting not given"}},
    {"a required setting given as null",
     R"({"objects": [{"name": "A", "components": [{"type": "Mover"}, {"type": "Needy", "target": null}]}]})",
     {"content/scenes/test.json: objects/A (Needy).target: required setting, got null"}},
    {"a null element where every element is required",
     R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Mover"},
                                                             {"type": "Needy", "target": "#a", "movers": ["#a", null]}]}]})",
     {"content/scenes/test.json: objects/A (Needy).movers[1]: every element is required, got null"}},
    {"a component needed on the same object",
     R"({"objects": [{"name": "A", "id": "a", "components": [{"type": "Pointer"}, {"type": "Needy", "target": "#a"}]}]})",
     {"content/scenes/test.json: objects/A (Needy): its object has no Mover component, which Needy needs"}},
    {"a component needed on the parent",
     R"({"objects": [{"name": "Block", "components": [{"type": "Pointer"}], "children": [
                      {"name": "S", "components": [{"type": "Sensor"}]}]}]})",
     {"content/scenes/test.json: objects/Block/S (Sensor): its parent has no Mover component, which Sensor needs"}},
    {"a component needed on the parent of a root", R"({"objects": [{"template": "Sensor"}]})",
     {"content/scenes/test.json: objects/Sensor (Sensor): its object has no parent to carry the Mover component that "
      "Sensor needs"}},
    {"a template instance that leaves a required setting unset",
     R"({"objects": [{"name": "Level", "children": [{"template": "Needy", "name": "N"}]}]})",
     {"content/scenes/test.json: objects/Level/N (Needy).target: required setting not given"}},
    {"a template for code to build must be complete on its own",
     R"({"objects": [{"name": "A", "components": [{"type": "Mover", "prefab": "Needy"}]}]})",
     {"fixtures/templates/Needy.json: Needy (Needy).target: required setting not given [template 'Needy' used at "
      "content/scenes/test.json: objects/A (Mover).prefab]"}},
};

// Runs the whole table through LoadError. All rows share the fixture's one loader and registry, so
// a row must give its message whatever the rows before it have loaded. An exception of another
// type than ContentError is not caught by LoadError and fails the test.
TEST_F(ContentTest, EveryBrokenFileGivesOneMessageSayingWhatAndWhere) {
    for (const BadFile& bad : kBadFiles) {
        // Lives until the end of the loop body, so each failure is reported with its own row and
        // not with earlier ones.
        SCOPED_TRACE(bad.what);
        const std::string message = LoadError(bad.json);
        // LoadError returns an empty string when nothing was thrown. This check is fatal: a row
        // that loads ends the test here, and the rows after it are not tried.
        ASSERT_FALSE(message.empty()) << "loaded without an error";
        // The message must fit on one line even when the file it quotes has several, as the first
        // row does.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        // Accepts bytes from 0x20 to 0x7F only. The parameter is unsigned because a plain char may
        // be signed, and a byte such as 0xFF would then be negative and never reach the upper
        // comparison. The invalid UTF-8 row depends on this: its byte 0xFF has to arrive as the
        // four characters \xFF.
        EXPECT_TRUE(std::none_of(message.begin(), message.end(), [](unsigned char c) { return c < 0x20 || c >= 0x80; }))
            << "bytes that are not plain text: " << message;
        // Every piece must occur, but where and in what order is not checked. A non-fatal check
        // lets one run list all the pieces that are missing.
        for (const std::string& part : bad.message) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

// The counterpart of the table's rows about needs: the same template and components load once the
// needs are met. It first shows that the template fails alone, then gives the missing setting
// through an override.
TEST_F(ContentTest, NeedsAreMetByWhatTheFileGivesAndByDerivedClasses) {
    // On its own the template leaves a required setting out: code could not build it.
    try {
        // Loading is enough to raise the error; nothing is built here.
        loader.LoadTemplate("Needy");
        // Reached only when the call above did not throw. Without it, a loader that accepted the
        // template would pass the test unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        // Compares the whole text. There is no "used at" part in brackets, because the template is
        // asked for directly and not named by a scene or a setting.
        EXPECT_STREQ(e.what(), "fixtures/templates/Needy.json: Needy (Needy).target: required setting not given");
    }
    // An instance gives it; a FastMover is a Mover, on the object and on the parent.
    auto roots = Build(Prepare(R"({"objects": [
        {"name": "M", "id": "m", "components": [{"type": "FastMover"}]},
        {"template": "Needy", "override": {"Needy": {"target": "#m", "movers": []}}},
        {"name": "Block", "components": [{"type": "FastMover"}, {"type": "Needy", "target": "#m", "movers": ["#m"]}],
         "children": [{"template": "Sensor"}]}]})")->roots);
    // Fatal, because the lines below index the roots and would read past the end if one were
    // absent.
    ASSERT_EQ(roots.size(), 3u);
    auto needy = roots[1]->GetComponent<contenttest::Needy>();
    ASSERT_TRUE(needy);
    // Compares addresses: "#m" in the override must lead to the very object built for the first
    // root, not to a copy of it.
    EXPECT_EQ(needy->target.Get(), roots[0].get());
    // The parent, Block, carries a FastMover and no plain Mover, so the child could be built only
    // because a derived class meets the need for a Mover on the parent.
    EXPECT_EQ(roots[2]->Children().at(0)->name, "Sensor");
}

// A bad name must be refused for its form, before the question of whether such a file exists.
TEST_F(ContentTest, SceneAndTemplateNamesMustStayInsideTheContentFolder) {
    // Covers climbing out, an absolute path, an empty part, an empty name, a dot and a backslash.
    // A slash between parts is allowed: "levels/Missing" in the next test passes the name check
    // and fails only because there is no such file.
    for (const char* name : {"../outside", "/etc/passwd", "a/../../b", "a//b", "", "dot.json", "back\\slash"}) {
        SCOPED_TRACE(name);
        try {
            loader.PrepareScene(name);
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            // Looks for the words of the naming rule, since a "not found" error would also be a
            // ContentError but would mean that the name had been accepted.
            EXPECT_NE(std::string(e.what()).find("a name holds only"), std::string::npos) << e.what();
        }
        // Checks the type of the error only; the wording for templates is covered by the table's
        // rows for names that leave the folder.
        EXPECT_THROW(loader.LoadTemplate(name), engine::ContentError);
    }
}

// The message gives the path that was tried: the fixture folder, then scenes or templates, then
// the name with .json added. So "levels/Missing" becomes fixtures/scenes/levels/Missing.json.
TEST_F(ContentTest, MissingFilesAreNamed) {
    try {
        loader.PrepareScene("levels/Missing");
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_STREQ(e.what(), "fixtures/scenes/levels/Missing.json: scene file not found");
    }
    try {
        loader.LoadTemplate("Missing");
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        // Differs from the table's "template 'Nope' not found", which is the wording when a scene
        // or a setting names the template.
        EXPECT_STREQ(e.what(), "fixtures/templates/Missing.json: template file not found");
    }
}

// Asks for the same faulty template three times on one loader. If a failed load left an entry
// behind, a later request could return it and not throw.
TEST_F(ContentTest, ABrokenTemplateIsNotCachedAsGood) {
    EXPECT_THROW(loader.LoadTemplate("Broken"), engine::ContentError);
    EXPECT_THROW(loader.LoadTemplate("Broken"), engine::ContentError);
    // The third request comes through a scene, and the original fault must still be reported in
    // full, not just some failure.
    EXPECT_NE(LoadError(R"({"objects": [{"template": "Broken"}]})").find("unknown setting 'sped'"), std::string::npos);
}

}  // namespace
