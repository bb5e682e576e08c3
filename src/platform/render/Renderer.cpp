/*
 * Mesh renderers register items here, and items with the same mesh, material and sorting order
 * share a counted batch slot. Render measures the visible items once, then for each camera culls,
 * batches and depth-sorts them into ranges of one RenderFrame, runs the after-render hooks, paints
 * the UI and hands the frame to the backend. Without a drawing backend or a surface, the cameras
 * and hooks still run but no items are gathered. StepEffects must run before Render, because the
 * passes take their effect geometry from the state it leaves.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlObject.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/GlowSprite.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/PngWriter.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/UiPainter.h"

namespace sg {

namespace {
// Not owned: whoever installs a renderer keeps it alive, and its destructor clears this pointer if
// it still names that renderer.
Renderer* gInstalled = nullptr;

template <class T>
void ReserveAtLeast(std::vector<T>& v, size_t n) {
    if (v.capacity() < n) v.reserve(n);
}

// Returns the length of the longest axis column; comparing squares leaves one root to take. Scale
// (1, 2, 3) gives 1, 4, 9 and so 3. The translation column is not read.
float MaxScale(const Mat4& m) {
    const float sx = glm::dot(Vec3(m[0]), Vec3(m[0])), sy = glm::dot(Vec3(m[1]), Vec3(m[1]));
    const float sz = glm::dot(Vec3(m[2]), Vec3(m[2]));
    return std::sqrt(std::max(sx, std::max(sy, sz)));
}
}  // namespace

// backend_ holds an object from here until the destructor, a null backend when there is no OpenGL,
// so the other methods call it without a check.
Renderer::Renderer() : backend_(std::make_unique<NullRenderBackend>()) {
    live_.reserve(1024);
    // Pooled effects join and leave as they are used: room enough that doing so never allocates.
    trails_.Reserve(256);
    bursts_.Reserve(64);
    glows_.Reserve(256);
}

Renderer::~Renderer() {
    if (gInstalled == this) gInstalled = nullptr;
    // The backend's GL objects go while the window's context still stands; what outlives
    // them (meshes, font atlases) must not delete names of a context that is gone.
    const bool gl = backend_->draws() && onGlContext_;
    // The order is the reverse of LoseGL's: here the context still stands, so the backend deletes
    // its objects first and the epoch goes to zero afterwards.
    backend_.reset();
    if (gl) GlContextEpoch() = 0;
}

Renderer& Renderer::Get() {
    if (gInstalled) return *gInstalled;
    static Renderer headless;  // lets logic tests add renderers with nothing installed
    return headless;
}

// Null is allowed and sends Get back to its own headless renderer.
void Renderer::Install(Renderer* renderer) { gInstalled = renderer; }

// The new backend replaces the current one only once its Init has succeeded, so a failure changes
// no member and the renderer goes on with the backend it had.
std::optional<std::string> Renderer::InitGL() {
    auto gl = std::make_unique<GlRenderBackend>();
    if (auto err = gl->Init()) return err;
    backend_ = std::move(gl);
    onGlContext_ = true;
    glLost_ = false;
    return std::nullopt;
}

void Renderer::LoseGL() {
    // A renderer that never had OpenGL, or has already lost it, is left alone, so each loss warns
    // once. InitGL clears glLost_, which lets a later loss through again.
    if (!onGlContext_ || glLost_) return;
    Log::Warning("the OpenGL context was lost; drawing stops until it is back, the game goes on");
    // First: from here on no GL object, the backend's or a mesh's, deletes its dead name, which
    // on the next context could be another object's.
    GlContextEpoch() = 0;
    backend_ = std::make_unique<NullRenderBackend>();
    glLost_ = true;
}

std::optional<std::string> Renderer::RestoreGL() {
    if (!glLost_) return std::nullopt;
    if (auto err = InitGL()) return err;
    Log::Info("render: the OpenGL context is back; everything is drawn again");
    return std::nullopt;
}

// ---- Items ------------------------------------------------------------------------------------

RenderItemHandle Renderer::AddItem(MeshRenderer& owner) {
    Item item;
    item.owner = &owner;
    const RenderItemHandle h = items_.Add(item);
    // The batch is assigned to the pool's own item, not to the local one, which was only the value
    // handed to Add.
    AssignBatch(*items_.Get(h));
    return h;
}

// A handle kept from another renderer could match a slot in this pool that belongs to a different
// component. Comparing the owner turns that case into null, which the callers treat as nothing to
// do.
Renderer::Item* Renderer::Owned(RenderItemHandle h, const MeshRenderer& owner) {
    Item* item = items_.Get(h);
    return (item && item->owner == &owner) ? item : nullptr;
}

void Renderer::UpdateItem(RenderItemHandle h, MeshRenderer& owner) {
    if (Item* item = Owned(h, owner)) {
        // The release works from the key stored in the slot, so it finds the old batch even though
        // the owner already reports its new mesh, material or order.
        ReleaseBatch(*item);
        AssignBatch(*item);
    }
}

// A hidden item keeps its batch and its user count, so showing it again needs no new slot and no
// Prepare.
void Renderer::SetItemVisible(RenderItemHandle h, const MeshRenderer& owner, bool visible) {
    if (Item* item = Owned(h, owner)) item->visible = visible;
}

void Renderer::RemoveItem(RenderItemHandle h, const MeshRenderer& owner) {
    if (Item* item = Owned(h, owner)) {
        ReleaseBatch(*item);
        items_.Remove(h);
    }
}

// Expects an item that holds no batch; otherwise the old batch's user count would never come down.
// Without a mesh or a material the batch stays UINT32_MAX, and PrepareItems passes the item over.
void Renderer::AssignBatch(Item& item) {
    MeshRenderer& r = *item.owner;
    if (!r.mesh() || !r.sharedMaterial()) return;
    item.batch = AcquireBatch(r.mesh(), r.sharedMaterial(), r.sortingOrder());
}

// Finds or makes the slot for this key and adds one user to it. The slot's shared pointers keep
// the mesh and material alive, so the raw addresses in the key cannot be reused while it is in
// batchIndex_.
uint32_t Renderer::AcquireBatch(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material,
                                int order) {
    const BatchKey key{mesh.get(), material.get(), order};
    if (auto it = batchIndex_.find(key); it != batchIndex_.end()) {
        ++batches_[it->second].users;
        return it->second;
    }
    uint32_t index;
    if (!freeBatches_.empty()) {
        index = freeBatches_.back();
        freeBatches_.pop_back();
    } else {
        index = uint32_t(batches_.size());
        batches_.emplace_back();
    }
    batches_[index] = BatchSlot{mesh, material, order, 1};
    batchIndex_.emplace(key, index);
    backend_->Prepare(*mesh);
    if (mesh->lod) {
        const uint32_t lod = AcquireBatch(mesh->lod, material, order);  // may grow batches_
        batches_[index].lodBatch = lod;
    }
    return index;
}

void Renderer::ReleaseBatch(Item& item) {
    if (item.batch == UINT32_MAX) return;
    ReleaseBatchIndex(item.batch);
    item.batch = UINT32_MAX;
}

void Renderer::ReleaseBatchIndex(uint32_t index) {
    BatchSlot& slot = batches_[index];
    if (--slot.users > 0) return;
    // Read before the slot is reset, which wipes it. The key must likewise be erased while the
    // slot still holds the pointers it is built from.
    const uint32_t lod = slot.lodBatch;
    batchIndex_.erase(BatchKey{slot.mesh.get(), slot.material.get(), slot.sortingOrder});
    slot = BatchSlot{};
    freeBatches_.push_back(index);
    if (lod != UINT32_MAX) ReleaseBatchIndex(lod);
}

// ---- Frame ------------------------------------------------------------------------------------

void Renderer::SetCornerText(std::string_view text) {
    // The length alone marks the end of the text; no terminator is stored, so all 96 bytes can be
    // used.
    cornerLength_ = std::min(text.size(), sizeof cornerText_);
    // An empty view's data may be null, which memcpy must not be given even for no bytes.
    if (cornerLength_ > 0) std::memcpy(cornerText_, text.data(), cornerLength_);
}

std::string Renderer::DatedScreenshotName() {
    char name[64];
    const std::time_t t = std::time(nullptr);
    // The name takes 29 characters and a terminator. It resolves to one second, so two calls
    // within the same second give the same name.
    std::strftime(name, sizeof name, "spacegaze-%Y%m%d-%H%M%S.png", std::localtime(&t));
    return name;
}

// Bursts advance by the step, trails sample at the absolute time. Glows need no step, as they are
// built from the frame's time when gathered.
void Renderer::StepEffects(float time, float deltaTime) {
    bursts_.ForEach([deltaTime](ParticleBurst& b) { b.Simulate(deltaTime); });
    trails_.ForEach([time](TrailRenderer& t) { t.Sample(time); });
}

void Renderer::Render(World& world, const FrameView& view) {
    frame_.Clear();
    // A minimised window has nothing to draw into; the logic below runs all the same.
    const bool minimised = view.width <= 0 || view.height <= 0;
    const bool draw = backend_->draws() && !minimised;
    frame_.width = view.width;
    frame_.height = view.height;
    // A forced set-up replaces the view's whole, including one that turns stereo off.
    stereo_ = forcedStereo_ ? *forcedStereo_ : view.stereo;
    frame_.stereo = stereo_;
    frame_.hostViews = view.hostViews;
    frame_.sunColor = sunColor_;
    frame_.ambient = ambient_;
    frame_.starSeed = starSeed_;
    frame_.sunPosition = sunPosition_;
    frame_.vignette = vignette_;

    now_ = view.time;

    if (draw) {
        // Room for the most any pass can gather: every item the scene has, not only those
        // shown now, so that a battle bringing pooled objects into play, a few more each time,
        // allocates nothing either; this grows only with the scene.
        const size_t passes = view.cameras.size(), items = items_.size();
        ReserveAtLeast(live_, items);
        PrepareItems();
        ReserveAtLeast(visible_, items);
        ReserveAtLeast(passBatches_, batches_.size());
        ReserveAtLeast(frame_.instances, items * passes);
        ReserveAtLeast(frame_.batches, batches_.size() * passes);
        ReserveAtLeast(frame_.passes, passes);
    }
    for (Camera* camera : view.cameras) {
        CameraPass pass;
        const Transform& t = camera->transform();
        pass.position = t.position();
        pass.rotation = t.rotation();
        pass.fieldOfView =
            stereo_.enabled && stereo_.fieldOfView > 0.0f ? stereo_.fieldOfView : camera->fieldOfView();
        pass.aspect = camera->aspect();
        pass.nearPlane = camera->nearClipPlane();
        pass.farPlane = camera->farClipPlane();
        pass.clear = camera->clearFlags;
        pass.background = camera->backgroundColor;
        if (draw) GatherPass(*camera, pass);
        // The pass owns whatever the hooks append between here and the count below, so its lines
        // form one unbroken range.
        pass.firstLine = uint32_t(frame_.lines.size());
        lines_.Attach(draw ? &frame_.lines : nullptr);
        CallAfterRender(world, *camera);
        lines_.Attach(nullptr);
        pass.lineCount = uint32_t(frame_.lines.size()) - pass.firstLine;
        frame_.passes.push_back(pass);
    }
    if (draw) {
        painter_.Paint(frame_, view.cameras, view.mainCamera, view.canvases);
        if (cornerLength_ > 0) painter_.PaintCornerLine(frame_, std::string_view(cornerText_, cornerLength_), 20.0f);
        backend_->Execute(frame_, stats_);
        if (!backend_->draws()) LoseGL();  // the driver said so while the frame was drawn
    } else {
        stats_ = RenderStats{};
        stats_.passes = int(frame_.passes.size());
    }

    if (!pendingScreenshot_.empty()) {
        if (SaveScreenshot(pendingScreenshot_))
            Log::Info("screenshot: %s", pendingScreenshot_.c_str());
        else
            ++failedScreenshots_;
        // Cleared on failure too, so a bad path is counted once and not tried again every frame.
        pendingScreenshot_.clear();
    }
}

// Runs once per frame, before the passes, so the world matrix and bounding sphere are worked out
// once however many cameras there are.
void Renderer::PrepareItems() {
    live_.clear();
    items_.ForEach([&](Item& item) {
        if (!item.visible || item.batch == UINT32_MAX) return;
        const Transform& t = item.owner->transform();
        item.world = t.localToWorldMatrix();
        const Mesh& mesh = *batches_[item.batch].mesh;
        item.center = Vec3(item.world * Vec4(mesh.boundsCenter(), 1.0f));
        // The largest scale keeps the sphere around a mesh stretched unevenly: radius 0.5 at scale
        // (1, 2, 1) becomes 1.
        item.radius = mesh.boundsRadius() * MaxScale(item.world);
        live_.push_back(&item);
    });
}

// Fills the pass's batches and instances by a counting sort: count the items per batch, give each
// batch a range, then drop the matrices into place. Relies on every slot's count being zero on
// entry.
void Renderer::GatherPass(const Camera& camera, CameraPass& pass) {
    const bool stereo = stereo_.enabled;
    // In stereo each eye is half the window wide.
    const float aspect =
        stereo && frame_.height > 0 ? float(frame_.width) * 0.5f / float(frame_.height) : pass.aspect;
    const Frustum frustum(pass.Projection(aspect) * pass.View(0, 0.0f));
    // Half the eye separation on every radius keeps what either eye sees.
    const float margin = stereo ? stereo_.ipd * 0.5f : 0.0f;
    const uint32_t mask = camera.cullingMask;

    // Distant items take their mesh's coarser stand-in: compare the bounding radius over
    // the distance with the fraction of the view's half-height the mesh asks for.
    const Vec3 forward = pass.rotation * Vec3(0, 0, 1);
    const float focal = 1.0f / std::tan(0.5f * pass.fieldOfView * MathUtil::kDeg2Rad);
    passBatches_.clear();
    visible_.clear();
    for (Item* item : live_) {
        item->passBatch = UINT32_MAX;
        if (!(mask & (1u << item->owner->sceneObject().layer()))) continue;
        uint32_t b = item->batch;
        const BatchSlot& main = batches_[b];
        // The reticle's shader places it; its mesh's own bounds say nothing of where it shows.
        const bool placedByShader = main.material->shader() == ShaderKind::Reticle;
        if (!placedByShader && !frustum.Intersects(item->center, item->radius + margin)) continue;
        if (main.lodBatch != UINT32_MAX) {
            const float dist = glm::dot(item->center - pass.position, forward);
            // Multiplied out instead of divided, so no depth of zero can divide. An item whose
            // centre is level with or behind the camera keeps its full mesh.
            if (dist > 0.0f && item->radius * focal < main.mesh->lodScreenFraction * dist) b = main.lodBatch;
        }
        item->passBatch = b;
        // The first item counted lists the batch, so each batch is listed once.
        if (batches_[b].count++ == 0) passBatches_.push_back(b);
        visible_.push_back(Visible{glm::dot(item->center - pass.position, forward), item});
    }
    std::sort(passBatches_.begin(), passBatches_.end(), [&](uint32_t a, uint32_t b) {
        const BatchSlot &x = batches_[a], &y = batches_[b];
        const int qx = x.material->renderQueue(), qy = y.material->renderQueue();
        if (qx != qy) return qx < qy;
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        // The slot index settles ties, so batches with equal queue and order do not swap places
        // from frame to frame.
        return a < b;
    });
    pass.firstBatch = uint32_t(frame_.batches.size());
    uint32_t running = uint32_t(frame_.instances.size());
    for (uint32_t b : passBatches_) {
        BatchSlot& slot = batches_[b];
        InstanceBatch batch;
        batch.mesh = slot.mesh.get();
        batch.material = slot.material.get();
        batch.firstInstance = running;
        batch.instanceCount = slot.count;
        batch.queue = slot.material->renderQueue();
        batch.sortingOrder = slot.sortingOrder;
        frame_.batches.push_back(batch);
        // With counts 3, 1, 2 and 10 matrices already in the frame, the offsets are 10, 13 and 14
        // and the array grows to 16.
        slot.offset = running;
        running += slot.count;
    }
    pass.batchCount = uint32_t(frame_.batches.size()) - pass.firstBatch;
    frame_.instances.resize(running);
    std::sort(visible_.begin(), visible_.end(),
              [](const Visible& a, const Visible& b) { return a.depth < b.depth; });
    // Going through the items nearest first and advancing each batch's offset leaves every batch's
    // own range in depth order.
    for (const Visible& v : visible_) frame_.instances[batches_[v.item->passBatch].offset++] = v.item->world;
    // Only the listed batches were counted, so clearing these restores the zero counts the next
    // pass starts from.
    for (uint32_t b : passBatches_) batches_[b].count = 0;

    // Effect geometry is built anew for each pass because it depends on the camera's position or
    // rotation. All three kinds share one range.
    pass.firstParticle = uint32_t(frame_.particles.size());
    const float now = now_;
    trails_.ForEach([&](TrailRenderer& t) {
        if (mask & (1u << t.sceneObject().layer())) t.AppendGeometry(pass.position, now, frame_.particles);
    });
    bursts_.ForEach([&](ParticleBurst& b) {
        if (mask & (1u << b.sceneObject().layer())) b.AppendGeometry(pass.rotation, frame_.particles);
    });
    glows_.ForEach([&](GlowSprite& g) {
        if (mask & (1u << g.sceneObject().layer()))
            g.AppendGeometry(pass.position, pass.rotation, now, frame_.particles);
    });
    pass.particleCount = uint32_t(frame_.particles.size()) - pass.firstParticle;
}

void Renderer::CallAfterRender(World& world, Camera& camera) {
    // Only components that override the hook are in this list, so the cost follows them.
    world.hookLists().ForEach(HookList::AfterRender, [&](Component& c) { c.OnAfterRender(camera); });
}

// Leaves failedScreenshots_ alone: Render counts the failures of requested pictures, while a
// direct caller has the return value.
bool Renderer::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!backend_->ReadPixels(w, h, rgba)) {
        Log::Warning("no screenshot: nothing has been drawn (headless run or no frame yet): %s",
                     path.c_str());
        return false;
    }
    std::string why;
    if (!PngWriter::Write(path, w, h, rgba, &why)) {
        Log::Warning("cannot write the screenshot %s: %s", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

}  // namespace sg
