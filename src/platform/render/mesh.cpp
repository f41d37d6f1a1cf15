#include "platform/render/mesh.h"

namespace platform::render {

void Mesh::Clear() {
    positions.clear();
    colors.clear();
    normals.clear();
    uvs.clear();
    indices.clear();
}

void Mesh::Append(const Mesh& part, const glm::mat4& transform) {
    const size_t base = positions.size();
    const size_t added = part.positions.size();
    const bool wasEmpty = base == 0;

    // An optional array survives a merge when either side has it (the other side gets defaults),
    // except normals: made-up normals would light faces wrongly, so they need both sides.
    // Decided before the fill: on an empty mesh the fill adds nothing, and the first part's own
    // colours and coordinates must still be taken.
    const bool keepColors = !colors.empty() || !part.colors.empty();
    const bool keepUvs = !uvs.empty() || !part.uvs.empty();
    if (!part.colors.empty() && colors.empty()) colors.assign(base, glm::vec4(1));
    if (!part.uvs.empty() && uvs.empty()) uvs.assign(base, glm::vec2(0));
    const bool keepNormals = (wasEmpty || !normals.empty()) && !part.normals.empty();

    positions.reserve(base + added);
    for (const glm::vec3& p : part.positions)
        positions.push_back(glm::vec3(transform * glm::vec4(p, 1)));

    if (keepColors) {
        if (part.colors.size() == added) {
            colors.insert(colors.end(), part.colors.begin(), part.colors.end());
        } else {
            colors.resize(base + added, glm::vec4(1));
        }
    }
    if (keepUvs) {
        if (part.uvs.size() == added) {
            uvs.insert(uvs.end(), part.uvs.begin(), part.uvs.end());
        } else {
            uvs.resize(base + added, glm::vec2(0));
        }
    }
    if (keepNormals && part.normals.size() == added) {
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
        normals.reserve(base + added);
        for (const glm::vec3& n : part.normals) {
            const glm::vec3 t = normalMatrix * n;
            const float len = glm::length(t);
            normals.push_back(len > 0 ? t / len : n);
        }
    } else {
        normals.clear();
    }

    // A mirroring transform turns every triangle inside out; swap two corners to keep fronts out.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    indices.reserve(indices.size() + part.indices.size());
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const auto a = static_cast<uint32_t>(base + part.indices[i]);
        const auto b = static_cast<uint32_t>(base + part.indices[i + 1]);
        const auto c = static_cast<uint32_t>(base + part.indices[i + 2]);
        indices.push_back(a);
        indices.push_back(mirrored ? c : b);
        indices.push_back(mirrored ? b : c);
    }
}

void Mesh::Tint(const glm::vec4& color) {
    if (colors.size() != positions.size()) colors.assign(positions.size(), glm::vec4(1));
    for (glm::vec4& c : colors) c *= color;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The cross product's length is twice the area: larger faces weigh more.
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        n = len > 0 ? n / len : glm::vec3(0, 1, 0);
    }
}

bool Mesh::IsValid() const {
    const size_t n = positions.size();
    if (indices.size() % 3 != 0) return false;
    if (!colors.empty() && colors.size() != n) return false;
    if (!normals.empty() && normals.size() != n) return false;
    if (!uvs.empty() && uvs.size() != n) return false;
    for (uint32_t i : indices) {
        if (i >= n) return false;
    }
    return true;
}

}  // namespace platform::render
