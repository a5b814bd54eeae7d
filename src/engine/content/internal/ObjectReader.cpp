// SPDX-License-Identifier: MIT
#include "engine/content/internal/ObjectReader.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/content/internal/PrepareContext.h"
#include "engine/content/Registry.h"
#include "engine/core/Layers.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Turns one JSON document into a tree of prepared objects in a first pass and checks what the
// components need in a second. ReadScene and ReadTemplate lead to ReadEntry, which picks the plain
// or the instance route; each route reads placement and components, then returns to ReadList for
// the children. The passes share only the context: its scoped marks record where reading stands,
// and they feed error messages, the index paths of ids and the scope depth of "#id" uses.
// CheckRequirements comes after reading, since an override may still supply what a template left
// out.
const json* Find(const json& v, const char* key) {
    auto it = v.find(key);
    return it == v.end() ? nullptr : &*it;
}

std::string Join(const std::vector<std::string>& items) {
    std::string s;
    for (const std::string& i : items) s += (s.empty() ? "" : ", ") + i;
    return s;
}

// "props/door" gives "door"; a name without a slash comes back whole.
std::string LastSegment(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// How a value leaves a setting unset, for a requirement's message; "" when it does not.
std::string Unset(const json& v) {
    // Null, "" and [] count as unset; 0, false and {} are real values. Describe gives at least the
    // quotes for an empty string, so a non-empty result doubles as the flag that CheckComponent
    // tests.
    const bool unset = v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty()) ||
                       (v.is_array() && v.empty());
    return unset ? PrepareContext::Describe(v) : std::string();
}

// True when one component is of the needed class or satisfies the need's metBy test, which is how
// a derived class can stand in for its base.
bool Carries(const PreparedObject& o, const ComponentNeed& need) {
    const auto& cs = o.components;
    // The class itself first: telling a derived class costs more.
    return std::any_of(cs.begin(), cs.end(), [&](const PreparedComponent& c) { return c.type->type == need.type; }) ||
           std::any_of(cs.begin(), cs.end(), [&](const PreparedComponent& c) { return need.metBy(*c.type); });
}

// A grid character for messages: itself when printable, its code otherwise.
std::string ShowChar(char c) {
    // Plain char may be signed: without the cast a byte such as 0xC3 would be negative and index
    // outside the digits. It is shown as "byte 0xC3".
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
    static const char* digits = "0123456789ABCDEF";
    return std::string("byte 0x") + digits[u >> 4] + digits[u & 15];
}

}  // namespace

// A document without "objects" is a valid, empty scene. Scene roots start at depth 1.
std::vector<PreparedObject> ObjectReader::ReadScene(const json& doc) {
    if (!doc.is_object()) ctx_.FailExpected("an object {\"objects\": [...]}", doc);
    CheckKeys(doc, {"objects"});
    std::vector<PreparedObject> roots;
    if (const json* objects = Find(doc, "objects")) ReadList(*objects, "objects", roots, 1, true);
    return roots;
}

// The root is read with index -1, so it adds no step to the id paths: a path in a template file
// starts at the root's children, and an empty path is the root itself.
PreparedObject ObjectReader::ReadTemplate(const json& doc, const std::string& templateName) {
    if (!doc.is_object()) ctx_.FailExpected("one object, the template's root", doc);
    PreparedObject root = ReadEntry(doc, "", -1, 1, LastSegment(templateName));
    root.referenceScope = true;
    return root;
}

void ObjectReader::ReadList(const json& list, const std::string& key, std::vector<PreparedObject>& out, int depth,
                            bool sceneRoots) {
    if (!list.is_array()) {
        auto at = ctx_.InSetting(key);
        ctx_.FailExpected("an array of objects", list);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_object()) {
            auto at = ctx_.InSetting(key + "[" + std::to_string(i) + "]");
            ctx_.FailExpected("an object", list[i]);
        }
        // The index is the slot in `out`, not the place in the JSON array, because `out` may
        // already hold a template's children or grid tiles. After three tiles the first written
        // child has index 3, which is where ResolveIds will look for it.
        const long index = static_cast<long>(out.size());
        out.push_back(ReadEntry(list[i], sceneRoots ? "objects/" : "", index, depth, std::nullopt));
    }
}

// Settles the name and opens the object's frame before anything can fail, so that errors name the
// object; then hands over to ReadInstance when there is a "template" and to ReadPlain otherwise.
PreparedObject ObjectReader::ReadEntry(const json& v, const std::string& framePrefix, long index, int depth,
                                       const std::optional<std::string>& fileRootName) {
    const json* name = Find(v, "name");
    const json* tmpl = Find(v, "template");
    // `given` stays empty when neither the file nor the caller names the object. ReadInstance then
    // keeps the name of the template's root, while `shown` is merely a label for messages there.
    std::optional<std::string> given = fileRootName;
    if (name && name->is_string()) given = name->get<std::string>();
    std::string shown = given ? *given
                        : tmpl && tmpl->is_string() ? LastSegment(tmpl->get<std::string>())
                        : Find(v, "grid")          ? "Grid"
                                                   : "Object";
    auto at = ctx_.Object(framePrefix + shown, index);
    if (name && !name->is_string()) {
        auto key = ctx_.InSetting("name");
        ctx_.FailExpected("a string", *name);
    }
    // Checked before descending, so the recursion through "children" stops at the limit: depth 64
    // is accepted and 65 is refused.
    if (depth > kMaxDepth) ctx_.Fail("objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (tmpl) return ReadInstance(v, given, depth, fileRootName.has_value());
    return ReadPlain(v, shown, depth);
}

PreparedObject ObjectReader::ReadPlain(const json& v, std::string name, int depth) {
    CheckKeys(v, {"name", "id", "tag", "layer", "active", "position", "rotation", "scale", "components", "children",
                  "grid"});
    PreparedObject o;
    o.name = std::move(name);
    ReadPlacement(v, o);
    if (const json* components = Find(v, "components")) ReadComponents(*components, o.components);
    // The grid goes before the children: its tiles take the first child slots and the written
    // children follow. Swapping the two would change the child order, though ids would still be
    // indexed correctly through `out.size()`.
    if (const json* grid = Find(v, "grid")) ReadGrid(*grid, o, depth);
    if (const json* children = Find(v, "children")) ReadList(*children, "children", o.children, depth + 1, false);
    return o;
}

// Copies the template's root and lays this file's keys over it: placement first, then overrides of
// components the template already has, then added components and children. An override therefore
// cannot reach a component listed in the same entry's "components".
PreparedObject ObjectReader::ReadInstance(const json& v, const std::optional<std::string>& name, int depth,
                                          bool fileRoot) {
    CheckKeys(v, {"name", "id", "tag", "layer", "active", "position", "rotation", "scale", "template", "override",
                  "components", "children"});
    TemplateRef t = ReadTemplateName(*Find(v, "template"), depth);
    // A copy, because the template may be placed many times and each instance gets its own
    // changes.
    PreparedObject o = t->root;
    o.referenceScope = true;
    if (name) o.name = *name;
    ReadPlacement(v, o);
    // What this file adds inside the instance resolves its "#id"s in this file, one scope
    // up from the instance's own; a template whose root is an instance shares that scope.
    std::optional<PrepareContext::Mark> inside;
    // A template file's own root is the exception: it and the instance it is made from are one
    // scope, so counting one more would make its ids climb too far. An ordinary instance raises
    // the depth by one until this function returns.
    if (!fileRoot) inside.emplace(ctx_.InInstance());
    if (const json* over = Find(v, "override")) ReadOverride(*over, o);
    if (const json* components = Find(v, "components")) ReadComponents(*components, o.components);
    if (const json* children = Find(v, "children")) ReadList(*children, "children", o.children, depth + 1, false);
    return o;
}

// Loads the template and refuses it if its tree would not fit below this spot. `depth` is the
// level the template's root will take.
TemplateRef ObjectReader::ReadTemplateName(const json& v, int depth) {
    auto at = ctx_.InSetting("template");
    if (!v.is_string()) ctx_.FailExpected("a template name", v);
    TemplateRef t = ctx_.LoadTemplate(v.get<std::string>());
    // The root already counts in Height, hence the -1: at depth 60 a template of height 5 reaches
    // level 64 and fits, one of height 6 reaches 65 and fails.
    if (depth - 1 + Height(t->root) > kMaxDepth)
        ctx_.Fail("objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return t;
}

// Writes only the keys that are present. On an instance the others keep the template's values, on
// a plain object the defaults of PreparedObject.
void ObjectReader::ReadPlacement(const json& v, PreparedObject& o) {
    if (const json* id = Find(v, "id")) {
        auto at = ctx_.InSetting("id");
        // The '#' belongs to the reference alone: UseId strips one before the lookup, so an id
        // declared as "#door" would not be found by "#door". The empty check must come first, as
        // it guards the access to character 0.
        if (!id->is_string() || id->get_ref<const std::string&>().empty() || id->get_ref<const std::string&>()[0] == '#')
            ctx_.FailExpected("an id (a name, written here without '#')", *id);
        o.id = id->get<std::string>();
        ctx_.DeclareId(o.id);
    }
    if (const json* tag = Find(v, "tag")) {
        auto at = ctx_.InSetting("tag");
        if (!tag->is_string()) ctx_.FailExpected("a string", *tag);
        o.tag = tag->get<std::string>();
    }
    if (const json* layer = Find(v, "layer")) {
        auto at = ctx_.InSetting("layer");
        if (!layer->is_string()) ctx_.FailExpected("a layer name", *layer);
        const Layers& layers = ctx_.GetLayers();
        o.layer = layers.NameToLayer(layer->get_ref<const std::string&>());
        // A negative number means that no layer has this name; the message lists the layers that
        // do have one.
        if (o.layer < 0) {
            std::vector<std::string> known;
            for (int i = 0; i < Layers::kCount; ++i)
                if (!layers.LayerToName(i).empty()) known.push_back(layers.LayerToName(i));
            ctx_.Fail("unknown layer '" + layer->get<std::string>() + "'; known: " + Join(known));
        }
    }
    if (const json* active = Find(v, "active")) {
        auto at = ctx_.InSetting("active");
        if (!active->is_boolean()) ctx_.FailExpected("true or false", *active);
        o.active = active->get<bool>();
    }
    if (const json* position = Find(v, "position")) o.position = ReadVector(*position, "position", o.position);
    if (const json* rotation = Find(v, "rotation")) {
        auto at = ctx_.InSetting("rotation");
        std::optional<float> degrees = codec::ToFloat(*rotation);
        if (!degrees) ctx_.FailExpected("a number (degrees)", *rotation);
        o.rotation = *degrees;
    }
    if (const json* scale = Find(v, "scale")) o.scale = ReadVector(*scale, "scale", o.scale);
}

// [x, y] or [x, y, z]; a missing z keeps the current one (a template's z survives).
Vec3 ObjectReader::ReadVector(const json& v, const char* key, Vec3 current) {
    auto at = ctx_.InSetting(key);
    if (!v.is_array() || v.size() < 2 || v.size() > 3) ctx_.FailExpected("[x, y] or [x, y, z]", v);
    // Starting from the current values is what keeps z: [5, 6] over (1, 2, 3) gives (5, 6, 3).
    float xyz[3] = {current.x, current.y, current.z};
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::optional<float> f = codec::ToFloat(v[i]);
        if (!f) ctx_.FailExpected("[x, y] or [x, y, z]", v);
        xyz[i] = *f;
    }
    return {xyz[0], xyz[1], xyz[2]};
}

// Appends to `out`, so components added to an instance come after those of its template.
void ObjectReader::ReadComponents(const json& list, std::vector<PreparedComponent>& out) {
    if (!list.is_array()) {
        auto at = ctx_.InSetting("components");
        ctx_.FailExpected("an array of components", list);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto at = ctx_.InSetting("components[" + std::to_string(i) + "]");
        if (!list[i].is_object()) ctx_.FailExpected("a component {\"type\": ...}", list[i]);
        out.push_back(ReadComponent(list[i]));
    }
}

// Until the type is known, errors point at "components[i]"; from then on they name the component
// class instead.
PreparedComponent ObjectReader::ReadComponent(const json& v) {
    const json* typeName = Find(v, "type");
    if (!typeName) ctx_.Fail("a component needs a \"type\"");
    if (!typeName->is_string()) ctx_.FailExpected("a component class name", *typeName);
    const ComponentType* type = ctx_.GetRegistry().Find(typeName->get_ref<const std::string&>());
    if (!type) ctx_.Fail("unknown component type '" + typeName->get<std::string>() + "'");

    // Clears "components[i]" so that the path reads "A (Comp)" and not "A (Comp).components[i]".
    // The path stored below depends on both marks being in place.
    auto at = ctx_.InSetting("");
    auto in = ctx_.InComponent(type->name);
    PreparedComponent c;
    c.type = type;
    c.path = ctx_.Where();
    // nlohmann::json keeps object keys sorted by default, so settings are parsed in key order and
    // not in the order they are written.
    for (const auto& [key, value] : v.items())
        if (key != "type") ReadSetting(*type, key, value, c.settings);
    return c;
}

// Parses one value and stores the result under its name, both for a component's own settings and
// for overrides. A component holds at most one entry per setting name.
void ObjectReader::ReadSetting(const ComponentType& type, const std::string& key, const json& value,
                               std::vector<PreparedSetting>& settings) {
    const FieldInfo* field = type.FindField(key);
    if (!field) {
        std::vector<std::string> known;
        for (const FieldInfo& f : type.fields) known.push_back(f.name);
        ctx_.Fail("unknown setting '" + key + "' of " + type.name +
                  (known.empty() ? std::string("; it has no settings") : "; known: " + Join(known)));
    }
    auto at = ctx_.InSetting(key);
    PreparedSetting s;
    s.name = key;
    // The parser runs while the setting's mark is active, so its failures, and the place recorded
    // by UseId, carry the full path. What it returns is kept to be applied later.
    s.apply = field->parse(value, ctx_);
    s.unset = Unset(value);
    if (value.is_array())
        for (std::size_t i = 0; i < value.size() && !s.unsetElement; ++i)
            if (std::string u = Unset(value[i]); !u.empty()) {
                // The first unset element ends the loop, as one is enough for the message: ["a",
                // "", null] records index 1.
                s.unsetElement = i;
                s.unsetElementValue = std::move(u);
            }
    // An override replaces the template's own value rather than stacking on it.
    auto same = std::find_if(settings.begin(), settings.end(), [&](const PreparedSetting& p) { return p.name == key; });
    // The whole entry is replaced, its unset marks included. An override can thus fill a required
    // setting that the template left empty, or empty one that was filled.
    if (same != settings.end())
        *same = std::move(s);
    else
        settings.push_back(std::move(s));
}

// Changes settings of components that the template's root already carries; it adds no component
// and does not reach the root's children.
void ObjectReader::ReadOverride(const json& v, PreparedObject& root) {
    {
        auto at = ctx_.InSetting("override");
        if (!v.is_object()) ctx_.FailExpected("an object {\"Component\": {\"setting\": value}}", v);
    }
    for (const auto& [typeName, settings] : v.items()) {
        auto at = ctx_.InSetting("override");
        const ComponentType* type = ctx_.GetRegistry().Find(typeName);
        if (!type) ctx_.Fail("unknown component type '" + typeName + "'");
        // The class must match exactly, a base class name does not find a derived component. With
        // two components of one class, the first is changed.
        auto target = std::find_if(root.components.begin(), root.components.end(),
                                   [&](const PreparedComponent& c) { return c.type == type; });
        if (target == root.components.end())
            ctx_.Fail("the template's root has no " + typeName + " component to override");
        auto in = ctx_.InComponent(typeName);
        // Drops "override" from the path, so errors read "A (Comp).setting" as they do for a
        // component's own settings.
        auto none = ctx_.InSetting("");
        if (!settings.is_object()) ctx_.FailExpected("an object of settings", settings);
        for (const auto& [key, value] : settings.items()) ReadSetting(*type, key, value, target->settings);
    }
}

// Reads each legend entry once as a finished tile, then copies it into `o.children` for every cell
// that shows its character. Rows may differ in length, and an empty list of rows gives no tiles.
void ObjectReader::ReadGrid(const json& g, PreparedObject& o, int depth) {
    auto at = ctx_.InSetting("grid");
    if (!g.is_object()) ctx_.FailExpected("an object with \"legend\" and \"rows\"", g);
    CheckKeys(g, {"origin", "cell", "legend", "rows"});
    const json* legend = Find(g, "legend");
    const json* rows = Find(g, "rows");
    if (!legend || !legend->is_object()) ctx_.Fail("a grid needs a \"legend\" object: character -> template");
    if (!rows || !rows->is_array()) ctx_.Fail("a grid needs \"rows\": an array of strings, top row first");
    const json* originV = Find(g, "origin");
    const json* cellV = Find(g, "cell");
    const Vec3 origin = originV ? ReadVector(*originV, "grid.origin", {}) : Vec3{};
    const Vec3 cell = cellV ? ReadVector(*cellV, "grid.cell", {1, 1}) : Vec3{1, 1};

    std::map<char, PreparedObject> tiles;
    for (const auto& [key, entry] : legend->items()) {
        // The size is in bytes, so a character outside ASCII, which takes two or more bytes in
        // UTF-8, is refused as a key.
        if (key.size() != 1 || key == " " || key == ".")
            ctx_.Fail("a legend key is one character other than ' ' and '.' (which are empty cells), got '" + key + "'");
        // Tiles become children of the grid's object, so they sit one level deeper. An entry that
        // no row uses is still loaded and can still fail.
        tiles.emplace(key[0], ReadLegendEntry(entry, key, depth + 1));
    }

    const std::size_t rowCount = rows->size();
    for (std::size_t r = 0; r < rowCount; ++r) {
        const json& row = (*rows)[r];
        if (!row.is_string()) {
            auto el = ctx_.InSetting("grid.rows[" + std::to_string(r) + "]");
            ctx_.FailExpected("a string", row);
        }
        const std::string& text = row.get_ref<const std::string&>();
        // Columns count bytes from 0. A blank or dot still takes up its column, so it shifts the
        // tiles after it.
        for (std::size_t c = 0; c < text.size(); ++c) {
            if (text[c] == ' ' || text[c] == '.') continue;
            auto tile = tiles.find(text[c]);
            if (tile == tiles.end())
                ctx_.Fail("unknown legend character " + ShowChar(text[c]) + " at row " + std::to_string(r) +
                          ", column " + std::to_string(c));
            PreparedObject t = tile->second;
            // Column first, then row: a "wall" in the fourth column of the top row becomes "wall
            // (3,0)". The y below is flipped: with three rows, cell height 2 and origin y 0, row 0
            // lies at 4 and row 2 at 0. The tile keeps its template's z.
            t.name += " (" + std::to_string(c) + "," + std::to_string(r) + ")";
            // Row 0 is the top row, as the file reads.
            t.position = Vec3{origin.x + static_cast<float>(c) * cell.x,
                              origin.y + static_cast<float>(rowCount - 1 - r) * cell.y, t.position.z};
            o.children.push_back(std::move(t));
        }
    }
}

// Accepts a bare template name or an object that adds an override. The frame has index -1 because
// a legend entry is no child: it must not add a step to an id path.
PreparedObject ObjectReader::ReadLegendEntry(const json& v, const std::string& key, int depth) {
    auto at = ctx_.Object("legend '" + key + "'", -1);
    const json* templateName = &v;
    const json* over = nullptr;
    if (v.is_object()) {
        CheckKeys(v, {"template", "override"});
        templateName = Find(v, "template");
        over = Find(v, "override");
        if (!templateName) ctx_.Fail("a legend entry needs a \"template\"");
    } else if (!v.is_string()) {
        ctx_.FailExpected("a template name or {\"template\": ..., \"override\": ...}", v);
    }
    TemplateRef t = ReadTemplateName(*templateName, depth);
    PreparedObject o = t->root;
    o.referenceScope = true;
    // An "#id" in the override is looked up in this file, one scope above the tile's own.
    auto inside = ctx_.InInstance();
    if (over) ReadOverride(*over, o);
    return o;
}

// Refuses any key outside `known`, so a misspelt one fails instead of being ignored.
void ObjectReader::CheckKeys(const json& v, std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : v.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        ctx_.Fail("unknown key '" + key + "'; known: " + list);
    }
}

// Scene roots are known to have no parent, so a need on a parent fails here.
void ObjectReader::CheckRequirements(const std::vector<PreparedObject>& sceneRoots) {
    for (const PreparedObject& root : sceneRoots) CheckObject(root, "objects/", nullptr, true);
}

// Passing false for `knowsParent` puts off the root's needs on a parent. Its children have a known
// parent and are checked in full.
void ObjectReader::CheckRequirements(const PreparedObject& templateRoot) {
    CheckObject(templateRoot, "", nullptr, false);
}

// Walks the tree parent first. The index is -1 since these frames serve messages alone and no id
// is declared in this pass.
void ObjectReader::CheckObject(const PreparedObject& o, const std::string& framePrefix, const PreparedObject* parent,
                               bool knowsParent) {
    auto at = ctx_.Object(framePrefix + o.name, -1);
    for (const PreparedComponent& c : o.components) CheckComponent(c, o, parent, knowsParent);
    for (const PreparedObject& child : o.children) CheckObject(child, "", &o, true);
}

// `parent` being null has two meanings that `knowsParent` tells apart: no parent at all, which
// fails a need on one, or a parent not known yet, which skips it.
void ObjectReader::CheckComponent(const PreparedComponent& c, const PreparedObject& o, const PreparedObject* parent,
                                  bool knowsParent) {
    const ComponentType& type = *c.type;
    auto in = ctx_.InComponent(type.name);
    for (const FieldInfo& field : type.fields) {
        if (field.rules == SettingRule::None) continue;
        auto at = ctx_.InSetting(field.name);
        auto s = std::find_if(c.settings.begin(), c.settings.end(),
                              [&](const PreparedSetting& p) { return p.name == field.name; });
        if (HasRule(field.rules, Required)) {
            // Not given and given but unset are separate faults; the first must be ruled out
            // before `s` is read.
            if (s == c.settings.end()) ctx_.Fail("required setting not given");
            if (!s->unset.empty()) ctx_.Fail("required setting, got " + s->unset);
        }
        // A setting that is absent passes here; only Required insists on its presence.
        if (HasRule(field.rules, EveryElementSet) && s != c.settings.end() && s->unsetElement) {
            auto element = ctx_.Element(*s->unsetElement);
            ctx_.Fail("every element is required, got " + s->unsetElementValue);
        }
    }
    for (const ComponentNeed& need : type.needs) {
        const std::string wanted = ctx_.ComponentName(need.type);
        if (need.place == ComponentNeed::Place::Object) {
            if (!Carries(o, need)) ctx_.Fail("its object has no " + wanted + " component, which " + type.name + " needs");
        } else if (knowsParent) {
            if (!parent)
                ctx_.Fail("its object has no parent to carry the " + wanted + " component that " + type.name +
                          " needs");
            if (!Carries(*parent, need))
                ctx_.Fail("its parent has no " + wanted + " component, which " + type.name + " needs");
        }
    }
}

// Counts levels, the object itself included: a leaf is 1, an object with leaf children is 2.
int ObjectReader::Height(const PreparedObject& o) {
    int h = 0;
    for (const PreparedObject& c : o.children) h = std::max(h, Height(c));
    return h + 1;
}

}  // namespace engine
