// SPDX-License-Identifier: MIT
#include "game/hazards/RifleScope.h"

#include <algorithm>
#include <vector>

#include "engine/content/Registry.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/OnScreenControl.h"
#include "engine/ui/UILayout.h"
#include "game/GameSession.h"
#include "game/audio/AudioMaster.h"
#include "game/flow/PlayerControls.h"

namespace game {

namespace {

bool Inside(const engine::ScreenRect& r, engine::Vec2 p) {
    return p.x > r.x && p.x < r.x + r.w && p.y > r.y && p.y < r.y + r.h;
}

// The point nearest `p` that lies on the screen and inside none of `areas` (their edges are
// outside): it lies on the edges' lines or at their crossings, so those are all there is to
// try. `p` itself when it is clear, or when nothing is.
engine::Vec2 NearestClearPoint(const std::vector<engine::ScreenRect>& areas, engine::Vec2 p, engine::Vec2 screen) {
    const auto clear = [&](engine::Vec2 q) {
        for (const engine::ScreenRect& r : areas)
            if (Inside(r, q)) return false;
        return true;
    };
    if (clear(p)) return p;
    std::vector<float> xs{p.x}, ys{p.y};
    for (const engine::ScreenRect& r : areas) {
        xs.insert(xs.end(), {r.x, r.x + r.w});
        ys.insert(ys.end(), {r.y, r.y + r.h});
    }
    engine::Vec2 best = p;
    float bestDistance = -1;
    for (float x : xs)
        for (float y : ys) {
            const engine::Vec2 q{std::clamp(x, 0.0f, screen.x), std::clamp(y, 0.0f, screen.y)};
            const float d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
            if ((bestDistance < 0 || d < bestDistance) && clear(q)) {
                best = q;
                bestDistance = d;
            }
        }
    return best;
}

bool Overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Draws(const engine::SceneObject& o) {
    if (auto image = o.GetComponent<engine::Image>(); image && image->enabled && image->color.a > 0) return true;
    auto label = o.GetComponent<engine::Label>();
    return label && label->enabled && !label->text.empty();
}

}  // namespace

bool& RifleScope::active() { return GameSession::Current().rifleScopeActive; }
engine::Ref<engine::SceneObject>& RifleScope::thisObj() { return GameSession::Current().rifleScopeObject; }

void RifleScope::Activate() {
    active() = true;
    if (thisObj()) thisObj()->SetActive(true);
}

void RifleScope::Deactivate() {
    active() = false;
    if (thisObj()) thisObj()->SetActive(false);
}

// Before the first frame, so the scope is hidden before it is ever drawn; its object has
// to be active in the content for this to run at all.
void RifleScope::Start() {
    layerMask = GetEngine().GetLayers().GetMask({"Player"});
    thisObj() = Object().SelfRef();
    Deactivate();
}

// The crosshair is laid out in reference pixels under its canvas, and the pointer speaks
// screen pixels of the drawing resolution: the layout converts, whatever the window's
// size, its pixel density or a lowered resolution.
void RifleScope::MoveScope(engine::Vec2 screenPoint) {
    const engine::Vec2 screen = engine::GraphicsDevice::Of(GetEngine()).ScreenSize();
    engine::MoveToScreenPoint(*scopeObj, ClearOfTheControls(screenPoint, screen), screen);
}

engine::Vec2 RifleScope::ClearOfTheControls(engine::Vec2 screenPoint, engine::Vec2 screen) const {
    const engine::Canvas* own = engine::FindCanvas(Object());
    std::vector<engine::ScreenRect> areas;  // where a press goes to the screen's controls
    for (const engine::UIElement& el : engine::CollectUIElements(GetEngine().AllRootObjects(), screen)) {
        if (el.canvas == own || (own && el.canvas->sortingOrder < own->sortingOrder)) continue;
        if (auto control = el.object->GetComponent<engine::OnScreenControl>(); control && control->enabled)
            areas.push_back(el.rect.Expanded(control->hitPadding * el.rect.scale));
        else if (auto button = el.object->GetComponent<engine::Button>(); button && button->enabled)
            areas.push_back(el.rect);
    }
    // The layout's rectangles have their origin at the top left, the pointer at the bottom left.
    const engine::Vec2 clear = NearestClearPoint(areas, {screenPoint.x, screen.y - screenPoint.y}, screen);
    return {clear.x, screen.y - clear.y};
}

void RifleScope::OnPointerDown(const engine::PointerEvent& e) { MoveScope(e.screenPosition); }

void RifleScope::OnDrag(const engine::PointerEvent& e) { MoveScope(e.screenPosition); }

void RifleScope::FixedUpdate() {
    if (!active()) return;
    engine::Engine& engine = GetEngine();
    if (shotAt < 0) {
        const engine::Ref<engine::Camera> camera = engine::Camera::Main(engine);
        if (!camera) return;  // nothing to aim through

        // The camera looks along +z: the ray leaves its plane under the crosshair.
        const engine::Vec2 screen = engine::GraphicsDevice::Of(engine).ScreenSize();
        const engine::Vec2 aim = engine::ScreenPointOf(*scopeObj, screen);
        const engine::Vec3 origin = camera->ScreenToWorldPoint(aim, screen);
        const engine::RaycastHit hit =
            engine::PhysicsWorld::Of(engine).GetRayIntersection(origin, {0, 0, 1}, kRange, layerMask);
        if (!hit) return;
        // One shot: heard, and seen at the crosshair.
        shotAt = engine.GetTime().time;
        if (auto audio = AudioMaster::instance()) audio->PlayShoot();
        if (flash) flash->SetActive(true);
    }
    if (engine.GetTime().time - shotAt + 1e-9 < killDelay) return;
    if (auto& player = PlayerControls::player()) player->Kill();
}

void RifleScope::Update() {
    const double now = GetEngine().GetTime().time;
    if (shotAt >= 0 && flash && flash->ActiveSelf() && now - shotAt >= flashFor) flash->SetActive(false);
    if (!scopeObj) return;
    // Once the shot is over, or the character dead some other way, there is nothing left to
    // aim at; and a card over the sight (the title, the cleared card) is never crossed by it.
    const auto& player = PlayerControls::player();
    const bool spent = (shotAt >= 0 && now - shotAt >= flashFor) || !player || player->killed;
    const bool shown = !spent && !UnderACard();
    if (auto image = scopeObj->GetComponent<engine::Image>()) image->enabled = shown;
}

bool RifleScope::UnderACard() const {
    const engine::GraphicsDevice* device = GetEngine().FindSystem<engine::GraphicsDevice>();
    const engine::Canvas* own = engine::FindCanvas(Object());
    if (!device || !own) return false;
    const engine::Vec2 screen = device->ScreenSize();
    const engine::ScreenRect sight = engine::LayoutRect(*scopeObj, screen);
    for (const engine::UIElement& el : engine::CollectUIElements(GetEngine().AllRootObjects(), screen)) {
        if (el.canvas == own || el.canvas->sortingOrder < own->sortingOrder) continue;
        // The aim already stays clear of the controls and buttons; it may touch their edges.
        if (el.object->GetComponentInParent<engine::OnScreenControl>() ||
            el.object->GetComponentInParent<engine::Button>())
            continue;
        if (el.object->ActiveInHierarchy() && Draws(*el.object) && Overlap(el.rect, sight)) return true;
    }
    return false;
}

void RifleScope::Register(engine::Registry& registry) {
    registry.Add<RifleScope>("RifleScope")
        .RequiresComponent<engine::Image>()
        .Field("scopeObj", &RifleScope::scopeObj, engine::Required)
        .Field("flash", &RifleScope::flash)
        .Field("flashFor", &RifleScope::flashFor)
        .Field("killDelay", &RifleScope::killDelay);
}

}  // namespace game
