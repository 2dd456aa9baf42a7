/*
 * The life states of a scene object, which starts as active.
 */
#pragma once

enum class SceneObjectState { active = 0, disable = 1, needRemove = 2 };
