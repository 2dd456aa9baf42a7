#pragma once
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

#include <memory>
#include <utility>

// A mesh paired with the material it is drawn with; the engine agent keeps a list of them.
struct BattleSkillInfo {
    BattleSkillInfo(std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> mat)
        : m_mesh(std::move(mesh)), m_mat(std::move(mat)) {}

    std::shared_ptr<eng::Mesh> m_mesh;
    std::shared_ptr<eng::Material> m_mat;
};
