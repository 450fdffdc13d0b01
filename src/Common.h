#pragma once
// The engine names game code uses unqualified, and the shared enumerations.

#include "Types.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Core.h"

namespace game {

using engine::AssetRef;
using engine::Color;
using engine::Component;
using engine::DataAsset;
using engine::Destroy;
using engine::DontDestroyOnLoad;
using engine::EndOfFrame;
using engine::Event;
using engine::EventToken;
using engine::Fields;
using engine::FindObjectOfType;
using engine::FindObjectsOfType;
using engine::GameObject;
using engine::IsAlive;
using engine::Log;
using engine::NextFixedStep;
using engine::NextFrame;
using engine::Object;
using engine::Quat;
using engine::Random;
using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;
using engine::SceneManager;
using engine::TemplateRef;
using engine::Time;
using engine::Transform;
using engine::Until;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::Wait;
using engine::WaitRealtime;
using engine::While;
namespace math = engine::math;

}  // namespace game
