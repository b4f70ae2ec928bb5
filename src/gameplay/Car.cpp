/*
 * Decides how a run ends for the player's car: a crash into a barrier, a stop in a parking slot,
 * or a path that ends outside one. MainManager::GameState is the shared guard: each ending sets it
 * to Fail or Success, and the handlers test it first so that a second ending cannot follow. Init
 * hands over the motion tween, which Crash and Park kill before physics or the parking tweens take
 * over. Delayed routines then open the retry panel or go on to the next level.
 */
#include "gameplay/Car.h"

#include "app/App_61.h"
#include "audio/AudioConstant.h"
#include "audio/AudioManage_61.h"
#include "audio/AudioMgr.h"
#include "engine/canvas/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/InteractDoubleDriftCar.h"
#include "gameplay/InteractDriftCar.h"
#include "gameplay/InteractMoveCar.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/MainGamePanel.h"
#include "gameplay/MainManager.h"
#include "gameplay/ParkingScript.h"
#include "gameplay/ScreenLookup.h"
#include "gameplay/TrailRenderer.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {
// The first child is taken as the visible body; callers must handle null for a car without
// children.
Transform* BodyOf(const Car* car) {
    Transform* t = car->transform();
    return t->childCount() > 0 ? t->GetChild(0) : nullptr;
}
void PlaySound(const char* name, bool overlap) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySound(name, overlap, 1, false);
}
}  // namespace

void Car::Awake() {
    carRigidbody = GetComponentInChildren<Rigidbody>(true);
}

void Car::Update() {
    // One retry per press: holding the key would rebuild the level every frame.
    // Once parked, the win goes on to the end-of-level step, which pays it and
    // builds the next level; a retry then would lose the win.
    if (Input::GetKeyDown(Key::F5) && MainManager::GameState != GameState::Success)
        if (MainManager* mm = MainManager::Instance()) mm->RetryLevel();
}

void Car::SetTrails(bool on) {
    Transform* body = BodyOf(this);
    if (!body) return;
    for (int i = 0; i < body->childCount(); ++i) {
        GameObject* child = body->GetChild(i)->gameObject;
        auto* trail = child->GetComponent<TrailRenderer>();
        if (!trail) continue;
        trail->emitting = on;
        // Clearing removes what is already drawn; turning emission off alone would leave the old
        // trail to fade.
        if (!on) trail->Clear();
        // The first child under a trail is switched together with it.
        if (child->transform()->childCount() > 0) child->transform()->GetChild(0)->gameObject->SetActive(on);
    }
}

void Car::Reset() {
    // Trails go off before the car moves, so the jump back to the start is not drawn as a streak.
    SetTrails(false);
    Transform* t = transform();
    t->localPosition = Vector3::Zero();
    t->localRotation = Quaternion::Identity();
    // The body has a pose of its own under the car, so resetting the root alone would leave it
    // shifted or tilted.
    if (Transform* body = BodyOf(this)) {
        body->localPosition = Vector3::Zero();
        body->SetLocalEulerAngles({0, 0, 0});
    }
}

void Car::Init(TweenHandle motion) {
    tw = motion;
    // Holds the height while the tween drives the car. It also replaces the constraints left by an
    // earlier run: none after a crash, a frozen position after parking.
    if (Rigidbody* rb = carRigidbody.Get()) rb->constraints = RigidbodyConstraints::FreezePositionY;
    SetTrails(true);
}

void Car::StopTrafficPiece(GameObject* other) {
    if (!other) return;
    if (auto* lane = other->GetComponent<InteractMoveCar>())
        lane->StopMove();
    else if (auto* circle = other->GetComponent<InteractDriftCar>())
        circle->StopMove();
    else if (auto* course = other->GetComponent<InteractDoubleDriftCar>())
        course->StopMove();
}

void Car::PlayPropSound(const std::string& tag) {
    if (tag == "Carton")
        PlaySound(AudioConstant::ZhiXiang, true);
    else if (tag == "GarbageBag")
        PlaySound(AudioConstant::LaJiDai, true);
    else if (tag == "MuTou")
        PlaySound(AudioConstant::MuTou, true);
    else if (tag == "MuTong")
        PlaySound(AudioConstant::MuTong, true);
}

void Car::OnCollisionEnter(const Collision& collision) {
    // Done before the state test, so traffic that hits the car after the run is decided still
    // stops.
    StopTrafficPiece(collision.gameObject.Get());
    // A crashed car is thrown about and may touch more objects; leaving here keeps the crash from
    // being counted again and also mutes prop sounds.
    if (MainManager::GameState == GameState::Fail || MainManager::GameState == GameState::Success) return;
    Collider* other = collision.collider.Get();
    const std::string tag = other ? other->tag() : std::string();
    // A barrier counts as a crash only while the car has its motion. Otherwise the tag goes to
    // PlayPropSound, which has no sound for "Barrier".
    if (!HasMotion() || tag != "Barrier") {
        PlayPropSound(tag);
        return;
    }
    Crash(collision);
}

GameObject* Car::Spawn(const std::shared_ptr<Template>& tpl, Transform* parent) {
    // A template that was not configured or failed to load gives null, so callers check the result
    // and the effect is simply left out.
    return tpl ? tpl->Instantiate(parent) : nullptr;
}

void Car::Crash(const Collision& collision) {
    // The tweens must end first, or they would go on setting the car's pose against the impulses
    // below.
    tw.Kill();
    DOTween::Kill("carRotate");
    if (Camera* cam = Camera::main()) DOShakePosition(cam->transform(), 0.35f, 1, 10, 90, false, true);
    Rigidbody* rb = carRigidbody.Get();
    // The height freeze from Init would cancel the upward part of the push, so all constraints are
    // lifted before force is added.
    if (rb) rb->constraints = RigidbodyConstraints::None;

    const ContactPoint contact = collision.GetContact(0);
    if (Rigidbody* otherBody = collision.rigidbody.Get())
        otherBody->AddForce(transform()->forward() * 15.0f, ForceMode::Impulse);
    if (rb) {
        // With a contact normal of (1, 0, 0) the impulse is (1, 0.5, 0) * 20 = (20, 10, 0): away
        // from the obstacle and half as strongly upwards.
        rb->AddForce((contact.normal + Vector3::Up() * 0.5f) * 20.0f, ForceMode::Impulse);
        rb->AddTorque(contact.normal * 500.0f, ForceMode::Impulse);
    }
    PlaySound(AudioConstant::CarContact, false);
    MainManager::GameState = GameState::Fail;

    Spawn(failedEff, transform());
    // Created without a parent so the sparks stay at the contact point while the car is thrown
    // away, and removed after two seconds.
    if (GameObject* sparks = Spawn(huohuaEff, nullptr)) {
        sparks->transform()->SetPosition(contact.point);
        Object::Destroy(sparks, 2.0f);
    }
    Transform* parent = transform()->parent();
    // The bubble is a sibling of the car, so it does not tumble with it, and the car's local
    // position can be reused because both share a parent.
    if (GameObject* bubble = Spawn(failedEmojEffs[Random::Global().Range(0, 2)], parent))
        bubble->transform()->localPosition = transform()->localPosition + Vector3::Up() * 7.0f;
    OpenRetryPanelLater();
}

void Car::OpenRetryPanelLater() {
    StartDelay(1.0f, [] {
        if (UIManager* ui = UIManager::Instance()) ui->OpenUI(EUITYPE::RetryPanel);
    });
}

void Car::OnTriggerStay(Collider* other) {
    if (MainManager::GameState != GameState::Drifting || !other || !other->isTrigger) return;
    auto* slot = other->GetComponent<ParkingScript>();
    if (!slot) return;
    // Touching the slot's trigger is not enough; the car must be nearer than ParkDistance. This is
    // tested again on each stay callback while the state is Drifting.
    if (Vector3::Distance(transform()->position(), slot->transform()->position()) >= ParkDistance) return;
    Park(slot);
}

void Car::Park(ParkingScript* slot) {
    // Set first, so further stay callbacks, collisions and a pending OnPathEnded check find the
    // run decided.
    MainManager::GameState = GameState::Success;
    tw.Kill();
    DOTween::Kill("carRotate");
    if (Rigidbody* rb = carRigidbody.Get()) rb->constraints = RigidbodyConstraints::FreezePosition;
    Transform* t = transform();
    DOMove(t, slot->transform()->position(), 0.3f);
    // Handles instead of raw pointers, because the car or slot may be destroyed during the half
    // second before the callback runs.
    Ref<ParkingScript> slotRef(slot);
    Ref<Car> self(this);
    // The 0.5 second tilt outlasts the 0.3 second slide into the slot, so the car has reached its
    // place when OnSettled runs.
    DOLocalRotate(t, t->localEulerAngles() + Vector3{25, 0, 0}, 0.5f)->OnComplete([self, slotRef] {
        if (Car* c = self.Get()) c->OnSettled(slotRef.Get());
    });
}

void Car::OnSettled(ParkingScript* slot) {
    // Park froze the position but not the rotation; the higher drag damps any turning that is
    // left.
    if (Rigidbody* rb = carRigidbody.Get()) rb->angularDrag = 10;
    if (slot) slot->ParkingMethod();
    if (GameObject* bubble = Spawn(successEmojEffs[Random::Global().Range(0, 2)], transform()->parent()))
        bubble->transform()->localPosition = transform()->localPosition + Vector3::Up() * 5.0f;
    PlaySound(AudioConstant::CarGoal, false);
    if (App_61::AudioManage_61) App_61::AudioManage_61->PlayEffect("win");
    if (MainManager* mm = MainManager::Instance()) mm->WinToLoad();
    StartDelay(2.2f, [] {
        if (auto* hud = ScreenLookup::Open<MainGamePanel>(EUITYPE::MainGamePanel)) hud->CloseSkip();
        // Without game data the level counts as 0. The flag passed on is true for every third
        // level: level 2 gives 3 % 3 == 0, while level 3 gives 4 % 3 == 1 and false.
        const int level = App_61::gameData ? App_61::gameData->level : 0;
        LevelHooks::OnGameOver(engine::Action([] {
                                   if (MainManager* mm = MainManager::Instance()) mm->NextLevel();
                               }),
                               (level + 1) % 3 == 0);
    });
}

void Car::OnPathEnded() {
    // The curve ended short of the slot and of every barrier. Nothing would
    // ever move the level on from Drifting, so once the car has stood for a
    // moment (a last physics step may still park it) the run counts as lost,
    // the retry panel following as after a crash.
    StartDelay(RestGrace, [this] {
        // The car may have parked or crashed during the grace time, and that result must stand.
        if (MainManager::GameState != GameState::Drifting) return;
        Log::Info("车停在车位外，本关失败");
        MainManager::GameState = GameState::Fail;
        PlaySound(AudioConstant::CarContact, false);
        Transform* parent = transform()->parent();
        if (GameObject* bubble = Spawn(failedEmojEffs[Random::Global().Range(0, 2)], parent))
            bubble->transform()->localPosition = transform()->localPosition + Vector3::Up() * 7.0f;
        OpenRetryPanelLater();
    });
}

void Car::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    auto load = [&ctx](const std::string& member, const std::string& path) -> std::shared_ptr<Template> {
        // An empty path means no effect is wanted and is not an error; a path that fails to load
        // is reported. Both give null, which Spawn accepts.
        if (path.empty()) return nullptr;
        auto tpl = Resources::Load(path);
        if (!tpl) ctx.Error(member, "cannot load the template \"" + path + "\"");
        return tpl;
    };
    failedEff = load("failedEff", ctx.String(fields, "failedEff", ""));
    huohuaEff = load("huohuaEff", ctx.String(fields, "huohuaEff", ""));
    for (const char* member : {"failedEmojEffs", "successEmojEffs"}) {
        auto& slots = std::string(member) == "failedEmojEffs" ? failedEmojEffs : successEmojEffs;
        auto it = fields.find(member);
        if (it == fields.end() || it->is_null()) continue;
        // Exactly two entries are required because the bubbles are picked with Range(0, 2) from
        // these slots. A list of another length is reported and leaves the slots as they were.
        if (!it->is_array() || it->size() != 2) {
            ctx.Error(member, "expects a list of two template paths");
            continue;
        }
        // An entry that is not a string leaves its slot unchanged. Load errors name the entry, as
        // in "failedEmojEffs/1".
        for (size_t i = 0; i < 2; ++i)
            if ((*it)[i].is_string())
                slots[i] = load(std::string(member) + "/" + std::to_string(i), (*it)[i]);
    }
}
