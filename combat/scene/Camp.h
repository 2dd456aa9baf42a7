/*
 * The sides of a battle, which SceneObject::IfEnemy compares to decide who may hit whom.
 */
#pragma once

enum class Camp { none = 0, player = 1, APC = 2, Enemy = 3 };
