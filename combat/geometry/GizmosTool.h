#pragma once
#include "combat/geometry/IDrawGizmos.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <memory>
#include <vector>

namespace Geometry2D {

// Collects debug drawables and draws each one once, at the next gizmo pass, into the frame's
// debug lines. One instance, on an object "GizmosTool" kept across scene loads.
class GizmosTool : public eng::Component {
public:
    static GizmosTool* Instance();

    void AddDrawInfo(std::shared_ptr<IDrawGizmos> painter);
    // Takes a list and does nothing with it.
    void AddDrawInfo(const std::vector<std::shared_ptr<IDrawGizmos>>& painters);

    // The gizmo pass: draws the current list in order, each in its own colour, then makes the
    // other list current and empties it. Nothing when the current list is empty.
    void OnDrawGizmos();

    const std::vector<std::shared_ptr<IDrawGizmos>>& currentList() const { return *drawListCurrent; }

    std::vector<std::shared_ptr<IDrawGizmos>> drawListA;
    std::vector<std::shared_ptr<IDrawGizmos>> drawListB;
    std::vector<std::shared_ptr<IDrawGizmos>>* drawListCurrent = &drawListA;

protected:
    void awake() override;
    void onDestroy() override;

private:
    static inline eng::Ref<GizmosTool> instance;
    int m_pass = 0;
};

} // namespace Geometry2D
