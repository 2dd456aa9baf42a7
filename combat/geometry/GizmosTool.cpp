#include "combat/geometry/GizmosTool.h"

#include "core/singleton/KeptComponent.h"
#include "engine/debug/DebugLines.h"
#include "engine/object/Object.h"

namespace Geometry2D {

GizmosTool* GizmosTool::Instance() {
    return KeptComponent(instance, "GizmosTool", [](GizmosTool& t) { t.drawListCurrent = &t.drawListA; });
}

void GizmosTool::awake() {
    // The engine's gizmo pass reaches this component only while it exists.
    m_pass = eng::DebugLines::addPass([self = eng::Ref<GizmosTool>(this)] {
        if (GizmosTool* t = self.get()) t->OnDrawGizmos();
    });
}

void GizmosTool::onDestroy() { eng::DebugLines::removePass(m_pass); }

void GizmosTool::AddDrawInfo(std::shared_ptr<IDrawGizmos> painter) {
    if (painter) drawListCurrent->push_back(std::move(painter));
}

void GizmosTool::AddDrawInfo(const std::vector<std::shared_ptr<IDrawGizmos>>&) {}

void GizmosTool::OnDrawGizmos() {
    if (drawListCurrent->empty()) return;
    auto* drawn = drawListCurrent;
    // By index: a drawable may add to the list while it is drawn.
    for (size_t i = 0; i < drawn->size(); ++i) {
        auto d = (*drawn)[i];
        d->DrawGizmos(d->GetColor());
    }
    drawListCurrent = drawn == &drawListA ? &drawListB : &drawListA;
    drawListCurrent->clear();
}

} // namespace Geometry2D
