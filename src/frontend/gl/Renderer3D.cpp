/*
 * Draws a DrawList3D into the canvas area with three shader programs: one for primitives, one for
 * skinned figures and one for lines. Init builds the programs and uploads the primitives once; a
 * model's geometry is uploaded by buffersFor when a figure first needs it. Draw then works in a
 * fixed order of solid items, ground shadows, translucent shapes, see-through figures and lines,
 * calling drawFigures once per figure pass. The passes share the depth buffer and GL's current
 * program and vertex array, so each switch between figures and shapes has to bind its own again.
 */
#include "frontend/gl/Renderer3D.h"

#include <cstddef>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hl::gfx {

namespace {

// Goes to uRim for figures; Draw sends 0 for primitives, which removes that term from the shared
// fragment shader.
constexpr float kFigureRim = 0.15f;

// Shadows: the same shapes flattened along the sun onto the plane y = uShadowPlane.
constexpr const char* kShadowProjection = R"(
uniform int uShadow;
uniform float uShadowPlane;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
vec3 OntoGround(vec3 world) {
    float down = min(uLightDirection.y, -0.2);
    vec3 p = world + uLightDirection * ((uShadowPlane - world.y) / down);
    p.y = uShadowPlane;
    return p;
}
)";

// Needs uShadow, uViewProjection and OntoGround from kShadowProjection, which Init puts in front.
// vColor is white because primitives carry no vertex colours, leaving uColor to decide. Shadows
// are flattened in world space, so they go on with uViewProjection instead of the combined matrix.
// OntoGround takes the sun's y as -0.2 at the flattest, so a point 1 unit above the plane slides
// along the light by at most 1 / 0.2 = 5 times its direction, however low the sun is.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModelViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vColor = vec4(1.0);
    vNormal = uNormalMatrix * aNormal;
    vWorld = (uModel * vec4(aPos, 1.0)).xyz;
    if (uShadow != 0) {
        vWorld = OntoGround(vWorld);
        gl_Position = uViewProjection * vec4(vWorld, 1.0);
    } else {
        gl_Position = uModelViewProjection * vec4(aPos, 1.0);
    }
}
)";


// Each vertex moved by up to four joints, then lit and hazed as the primitives are.
constexpr const char* kSkinVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in uvec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uJoints[64];
uniform mat4 uModelViewProjection;
uniform mat4 uModel;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    mat4 skin = aWeights.x * uJoints[aJoints.x] + aWeights.y * uJoints[aJoints.y] +
                aWeights.z * uJoints[aJoints.z] + aWeights.w * uJoints[aJoints.w];
    vec4 local = skin * vec4(aPos, 1.0);
    mat3 toWorld = mat3(uModel) * mat3(skin);
    vNormal = toWorld * aNormal;
    vWorld = (uModel * local).xyz;
    vColor = aColor;
    if (uShadow != 0) {
        vWorld = OntoGround(vWorld);
        gl_Position = uViewProjection * vec4(vWorld, 1.0);
    } else {
        gl_Position = uModelViewProjection * local;
    }
}
)";

// Both programs light alike: a sun, an ambient share, haze with distance; figures add a little
// light from the side away from the sun so their shadowed half keeps its shape.
constexpr const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform float uRim;
uniform int uShadow;
out vec4 fragColor;
void main() {
    // Far things sink into the haze; a range with no depth leaves the air clear.
    float span = uFogRange.y - uFogRange.x;
    float fog = span > 0.0 ? clamp((distance(vWorld, uEye) - uFogRange.x) / span, 0.0, 1.0) : 0.0;
    if (uShadow != 0) {
        fragColor = vec4(0.0, 0.0, 0.0, kShadowAlpha * (1.0 - fog));
        return;
    }
    // A flattened axis leaves no normal; light such faces from above rather than with NaN.
    float len = length(vNormal);
    vec3 n = len > 1e-6 ? vNormal / len : vec3(0.0, 1.0, 0.0);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float rim = uRim * max(dot(n, uLightDirection * vec3(-1.0, 0.0, -1.0)), 0.0);
    vec4 base = vColor * uColor;
    vec3 lit = base.rgb * uLightColor * (uAmbient + (1.0 - uAmbient) * diffuse + rim);
    fragColor = vec4(mix(lit, uFogColor, fog * fog), base.a);
}
)";

// Uploaded as it lies in memory; Init describes it to GL by these offsets, with three floats of
// position and then the colour.
struct LineVertex {
    float x, y, z;
    float r, g, b, a;
};

}  // namespace

// Needs a current GL context. It stops at the first program that fails to build, before any buffer
// is made, and Draw does nothing as long as meshProgram_ is not valid.
bool Renderer3D::Init(std::string* error) {
    // GLSL wants the version directive ahead of all other code, so the shader texts above omit it
    // and get it here. kShadowAlpha likewise exists only through the fragment head.
    const std::string head = "#version 330 core\n";
    const std::string fragmentHead = head + "const float kShadowAlpha = 0.35;\n";
    if (!meshProgram_.Build(head + kShadowProjection + kMeshVertex, fragmentHead + kLitFragment, error)) return false;
    if (!skinProgram_.Build(head + kShadowProjection + kSkinVertex, fragmentHead + kLitFragment, error)) return false;
    if (!BuildVertexColorProgram(lineProgram_, error)) return false;

    meshes_ = BuildPrimitiveMeshes();
    meshBuffers_.Create(true);
    glBindVertexArray(meshBuffers_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, meshBuffers_.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshes_.vertices.size() * sizeof(MeshVertex)),
                 meshes_.vertices.data(), GL_STATIC_DRAW);
    // The vertex array bound above remembers this index buffer and the attribute layout, so
    // drawing later needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshBuffers_.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshes_.indices.size() * sizeof(uint32_t)),
                 meshes_.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, nx)));

    lineBuffers_.Create(false);
    glBindVertexArray(lineBuffers_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffers_.vbo);
    SetVertexColorLayout(3, sizeof(LineVertex), offsetof(LineVertex, x), offsetof(LineVertex, r));
    // Unbound so that later buffer calls cannot change the line layout by accident.
    glBindVertexArray(0);
    return true;
}

bool Renderer3D::CullsBackFaces(Shape shape) { return shape != Shape::Plane; }

// Finds the height at which a shape's shadow lies, or nothing when it casts none. The eight
// corners of the unit cube enclose each primitive, so their lowest and highest world y bound the
// placed shape, if loosely for a tilted round one. A box 2 high centred at y = 1 gives bottom 0
// and top 2.
std::optional<float> Renderer3D::GroundShadowPlane(const MeshItem& item) {
    if (item.shape == Shape::Plane || item.color.a < 1) return std::nullopt;
    float bottom = 1e30f, top = -1e30f;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the sign on one axis: i = 5 gives (0.5, -0.5, 0.5).
        const Vector3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        const float y = item.transform.MultiplyPoint3x4(corner).y;
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    // Only what stands on the ground: a beam overhead would paint its shadow in the air.
    if (std::fabs(bottom) > kGroundReach || !(top - bottom > kShadowMinHeight)) return std::nullopt;
    // The lift parts the shadow from a floor at the same height, where equal depth would fail
    // GL_LESS.
    return bottom + kShadowLift;
}

// Returns the GPU copy of a model, uploading it the first time. The key is the model's address, so
// an entry is right only while that address belongs to the same model. Geometry is not compared on
// later calls, so changes to a model after its first drawing do not show.
Renderer3D::ModelBuffers& Renderer3D::buffersFor(const std::shared_ptr<const Model>& model) {
    // Indexing the map adds an empty slot for a new model, which the code below fills. The buffers
    // live behind a pointer, so the returned reference does not depend on where the map keeps its
    // slots.
    auto& slot = models_[model.get()];
    if (slot) return *slot;
    slot = std::make_unique<ModelBuffers>();
    slot->model = model;
    slot->indexCount = static_cast<int>(model->indices().size());
    GpuBuffers& b = slot->buffers;
    b.Create(true);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    const auto& v = model->vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(ModelVertex)), v.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(model->indices().size() * sizeof(uint32_t)),
                 model->indices().data(), GL_STATIC_DRAW);
    // The attribute numbers below must match the layout locations in kSkinVertex.
    const GLsizei stride = sizeof(ModelVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, px)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, r)));
    glEnableVertexAttribArray(3);
    // The integer variant is required: the shader reads aJoints as uvec4 to index uJoints, and the
    // plain call would hand it floats.
    glVertexAttribIPointer(3, 4, GL_UNSIGNED_BYTE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, joints)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, weights)));
    glBindVertexArray(0);
    return *slot;
}

// Draws the figures that belong to one pass. The shadow pass takes solid and see-through figures
// alike. It leaves skinProgram_ in use, no vertex array bound and its own culling state, so the
// caller has to bind again before drawing shapes.
void Renderer3D::drawFigures(const Camera3D& camera, const DirectionalLight& light, const DrawList3D& list,
                             const Fog& fog, FigurePass pass) {
    const bool shadows = pass == FigurePass::Shadows;
    // A direction of no length cannot be normalised; the sun then shines straight down.
    const Vector3 dir = light.direction.SqrMagnitude() > 1e-12f ? light.direction.Normalized() : Vector3{0, -1, 0};
    skinProgram_.Use();
    skinProgram_.SetVec3("uLightDirection", dir.x, dir.y, dir.z);
    skinProgram_.SetVec3("uLightColor", light.color.r, light.color.g, light.color.b);
    skinProgram_.SetFloat("uAmbient", light.ambient);
    skinProgram_.SetVec3("uEye", camera.position.x, camera.position.y, camera.position.z);
    skinProgram_.SetVec3("uFogColor", fog.color.r, fog.color.g, fog.color.b);
    skinProgram_.SetVec2("uFogRange", fog.start, fog.end);
    // The location of the first element lets one call below upload the joints in a row.
    const GLint jointsAt = skinProgram_.Uniform("uJoints[0]");
    const Matrix4x4 viewProjection = camera.ViewProjection();
    skinProgram_.SetMat4("uViewProjection", viewProjection.m);
    skinProgram_.SetFloat("uRim", kFigureRim);
    glUniform1i(skinProgram_.Uniform("uShadow"), shadows ? 1 : 0);
    // One scratch buffer serves all figures, 16 floats per matrix; count below never goes past
    // kMaxJoints, so the copies stay inside it.
    std::vector<float> joints(static_cast<std::size_t>(kMaxJoints) * 16);
    // Flattening can leave a triangle wound either way, so culling would punch holes in the
    // shadows.
    if (shadows) glDisable(GL_CULL_FACE); else glEnable(GL_CULL_FACE);
    for (const FigureItem& item : list.figures) {
        if (!item.model || item.model->indices().empty()) continue;
        const bool seeThrough = item.tint.a < 1;
        if ((pass == FigurePass::Solid && seeThrough) || (pass == FigurePass::SeeThrough && !seeThrough)) continue;
        // Skips fully faded figures, and their shadows with them; a NaN alpha is skipped too.
        if (!(item.tint.a > 0)) continue;
        ModelBuffers& b = buffersFor(item.model);
        // Unposed (every joint at its bind place) when the pose does not fit the model.
        const std::size_t need = item.model->joints().size();
        // With 20 joints in the model, 20 matrices pose it, while 19 leave the whole figure
        // unposed rather than partly moved. A model with more than kMaxJoints joints is not posed
        // either. The shader's array holds 64 matrices, which kMaxJoints must not exceed.
        const bool posed = item.joints.size() == need && need <= static_cast<std::size_t>(kMaxJoints);
        // At least one matrix is sent, because the shader skins static models as well: with need =
        // 0 the count is 1 and slot 0 gets the identity, which also replaces what an earlier
        // figure left there.
        const std::size_t count = std::max<std::size_t>(1, std::min<std::size_t>(need, kMaxJoints));
        for (std::size_t j = 0; j < count; ++j) {
            const Matrix4x4 m = posed && j < item.joints.size() ? item.joints[j] : Matrix4x4::identity();
            std::copy(m.m, m.m + 16, joints.begin() + static_cast<std::ptrdiff_t>(j * 16));
        }
        glUniformMatrix4fv(jointsAt, static_cast<GLsizei>(count), GL_FALSE, joints.data());
        const Matrix4x4 mvp = viewProjection * item.transform;
        skinProgram_.SetMat4("uModelViewProjection", mvp.m);
        skinProgram_.SetMat4("uModel", item.transform.m);
        skinProgram_.SetVec4("uColor", item.tint.r, item.tint.g, item.tint.b, item.tint.a);
        // A figure's shadow lies on the ground its feet stand on.
        skinProgram_.SetFloat("uShadowPlane", item.transform.GetPosition().y + kShadowLift);
        glFrontFace(Mirrors(item.transform) ? GL_CCW : GL_CW);
        glBindVertexArray(b.buffers.vao);
        glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
}

// Expects the colour and depth buffers to be cleared already, as BeginFrame of FrameRenderer does.
// An empty list or a minimised window returns before any GL state is touched.
void Renderer3D::Draw(const Camera3D& camera, const DirectionalLight& light, const DrawList3D& list,
                      const CanvasMapping& pixels, const Fog& fog) {
    const Viewport vp = pixels.CanvasViewport();
    if (vp.Empty() || !meshProgram_.Valid() || (list.meshes.empty() && list.lines.empty() && list.figures.empty()))
        return;
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5
    // + 1 x 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const Matrix4x4 viewProjection = camera.ViewProjection();

    // Solid things first: figures, then the opaque shapes; then the shadows on what they fell
    // on; then what blends, in the list's order.
    if (!list.figures.empty() && skinProgram_.Valid()) drawFigures(camera, light, list, fog, FigurePass::Solid);

    const Vector3 dir = light.direction.SqrMagnitude() > 1e-12f ? light.direction.Normalized() : Vector3{0, -1, 0};
    // Uniform calls act on the program in use, so this comes before the settings, and after the
    // figures, which switched to their own program.
    meshProgram_.Use();
    meshProgram_.SetVec3("uLightDirection", dir.x, dir.y, dir.z);
    meshProgram_.SetVec3("uLightColor", light.color.r, light.color.g, light.color.b);
    meshProgram_.SetFloat("uAmbient", light.ambient);
    meshProgram_.SetVec3("uEye", camera.position.x, camera.position.y, camera.position.z);
    meshProgram_.SetVec3("uFogColor", fog.color.r, fog.color.g, fog.color.b);
    meshProgram_.SetVec2("uFogRange", fog.start, fog.end);
    meshProgram_.SetMat4("uViewProjection", viewProjection.m);
    meshProgram_.SetFloat("uRim", 0.0f);
    glUniform1i(meshProgram_.Uniform("uShadow"), 0);
    glBindVertexArray(meshBuffers_.vao);
    auto drawMesh = [&](const MeshItem& item) {
        const MeshRange& range = meshes_.Range(item.shape);
        const Matrix4x4 mvp = viewProjection * item.transform;
        // Items are often stretched unevenly, such as a long thin box, and the model matrix alone
        // would tilt their normals.
        const auto normal = NormalMatrix(item.transform);
        meshProgram_.SetMat4("uModelViewProjection", mvp.m);
        meshProgram_.SetMat4("uModel", item.transform.m);
        meshProgram_.SetMat3("uNormalMatrix", normal.data());
        meshProgram_.SetVec4("uColor", item.color.r, item.color.g, item.color.b, item.color.a);
        // The last argument is a byte offset into the index buffer, not an index: a range starting
        // at index 36 begins at byte 36 x 4 = 144.
        glDrawElements(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(range.firstIndex) * sizeof(uint32_t)));
    };
    auto cull = [](const MeshItem& item) {
        // Closed shapes hide their far side. The world is left-handed and the view flips z,
        // so outward faces reach the screen clockwise; a mirrored item turns that round. A
        // plane is one face, seen from either side.
        if (CullsBackFaces(item.shape)) {
            glEnable(GL_CULL_FACE);
            glFrontFace(Mirrors(item.transform) ? GL_CCW : GL_CW);
        } else {
            glDisable(GL_CULL_FACE);
        }
    };
    // Guards the lookup in MeshSet::Range, which does not check its index. The unsigned cast lets
    // one comparison catch negative values too, since -1 becomes a huge number.
    auto valid = [](const MeshItem& item) {
        return static_cast<unsigned>(item.shape) < static_cast<unsigned>(kShapeCount);
    };
    for (const MeshItem& item : list.meshes)
        if (valid(item) && item.color.a >= 1) {
            cull(item);
            drawMesh(item);
        }

    // Each shadow pixel darkens once: the flattened shapes write the depth of their plane, and
    // a second layer on the same plane fails the test.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the shadows toward the eye in depth, so they win over the ground they
    // nearly touch.
    glPolygonOffset(-1.0f, -2.0f);
    // From here the fragment shader ignores the item's colour and writes black at kShadowAlpha,
    // thinned by the haze.
    glUniform1i(meshProgram_.Uniform("uShadow"), 1);
    for (const MeshItem& item : list.meshes) {
        if (!valid(item) || item.color.a < 1) continue;
        if (const auto plane = GroundShadowPlane(item)) {
            meshProgram_.SetFloat("uShadowPlane", *plane);
            drawMesh(item);
        }
    }
    // Reset while meshProgram_ is still in use; otherwise the translucent shapes below would be
    // drawn as shadows.
    glUniform1i(meshProgram_.Uniform("uShadow"), 0);
    if (!list.figures.empty() && skinProgram_.Valid()) {
        drawFigures(camera, light, list, fog, FigurePass::Shadows);
        // drawFigures left its own program in use and no vertex array bound, and the next loop
        // needs both of these.
        meshProgram_.Use();
        glBindVertexArray(meshBuffers_.vao);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Depth is still written here, so a translucent shape hides a later one that lies behind it;
    // the list should run from far to near.
    for (const MeshItem& item : list.meshes)
        if (valid(item) && item.color.a < 1) {
            cull(item);
            drawMesh(item);
        }
    // A see-through figure (the player's own, in the way of his aim) over everything, leaving
    // the depth as it was.
    if (!list.figures.empty() && skinProgram_.Valid()) {
        // Only writing stops; the depth test goes on hiding what lies behind nearer things.
        glDepthMask(GL_FALSE);
        drawFigures(camera, light, list, fog, FigurePass::SeeThrough);
        // Must be turned on again, because glClear obeys this mask and the next frame's depth
        // would otherwise not be cleared.
        glDepthMask(GL_TRUE);
    }

    // Lines come last and are depth-tested, so solid things in front hide them. They pass through
    // neither the lighting nor the haze.
    if (!list.lines.empty()) {
        std::vector<LineVertex> vertices;
        vertices.reserve(list.lines.size() * 2);
        for (const LineItem3D& l : list.lines) {
            const Color& c = l.color;
            vertices.push_back({l.from.x, l.from.y, l.from.z, c.r, c.g, c.b, c.a});
            vertices.push_back({l.to.x, l.to.y, l.to.z, c.r, c.g, c.b, c.a});
        }
        lineProgram_.Use();
        // The end points are already in world space, so no model matrix is involved.
        lineProgram_.SetMat4("uMatrix", viewProjection.m);
        glBindVertexArray(lineBuffers_.vao);
        glBindBuffer(GL_ARRAY_BUFFER, lineBuffers_.vbo);
        // The buffer is allocated anew on each call, so its size follows the number of lines.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(LineVertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
    }
    // Puts culling, winding and the depth test back to GL's defaults so that whatever draws next
    // does not inherit them. Blending stays on, and the viewport stays on the canvas area.
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace hl::gfx
