#pragma once
// The displayed entities of the image generator.
//
// Until entities are built the list stays empty: nothing is created, found or moved.

class luModels;
class rtEntity;

class rtEntityMgr {
 public:
  rtEntityMgr() = default;
  rtEntityMgr(const rtEntityMgr&) = delete;
  rtEntityMgr& operator=(const rtEntityMgr&) = delete;

  void bind(luModels* models) { models_ = models; }
  // The next entity for the camera keys, wrapping; null when the list is empty.
  rtEntity* next() { return nullptr; }
  rtEntity* find(int number) {
    (void)number;
    return nullptr;
  }
  // One real-time step of every entity.
  void tick(float elapsed) { (void)elapsed; }
  // Every entity counts as just updated.
  void resetClocks() {}
  // Releases every entity from the scene.
  void clear() {}

 private:
  luModels* models_ = nullptr;
};
