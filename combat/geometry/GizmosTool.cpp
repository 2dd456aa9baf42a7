#include "combat/geometry/GizmosTool.h"

#include "engine/debug/DebugLines.h"
#include "engine/object/Object.h"

namespace Geometry2D {

GizmosTool* GizmosTool::Instance() {
    if (GizmosTool* t = instance.get()) return t;
    eng::Object* o = eng::Object::create("GizmosTool");
    o->keepAcrossLoads();
    GizmosTool* t = o->addComponent<GizmosTool>();
    t->drawListCurrent = &t->drawListA;
    instance = t;
    return t;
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
