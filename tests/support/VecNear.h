#pragma once
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Each component of actual within eps of expected; a failure names the component and what.
inline void expectNear(glm::vec3 actual, glm::vec3 expected, float eps, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, eps) << "x " << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << "y " << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << "z " << what;
}
inline void expectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what = "") {
    expectNear(actual, expected, 1e-4f, what);
}

// At most eps apart.
inline bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::length(a - b) <= eps; }

} // namespace testing_support
