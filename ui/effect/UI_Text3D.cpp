/*
 * Copies the main camera's rotation to its own transform; without a camera the rotation stays.
 */
#include "ui/effect/UI_Text3D.h"

#include "engine/gfx/Camera.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"

ENG_REGISTER_COMPONENT(UI_Text3D, "UI_Text3D");

void UI_Text3D::update() {
    if (eng::Camera* cam = eng::Camera::main()) transform().setRotation(cam->transform().rotation());
}
