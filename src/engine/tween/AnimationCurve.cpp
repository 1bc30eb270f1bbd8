/*
 * Evaluates a curve through keys kept sorted by time, using cubic Hermite pieces between
 * neighbours. Each edit recomputes the automatic tangents, so Evaluate only reads.
 */
#include <algorithm>

#include "engine/tween/Tween.h"

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<std::pair<float, float>> keys) {
  for (auto [t, v] : keys) AddKey(t, v);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time get slope 0 instead of a division by zero.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  AnimationCurve c;
  c.AddKey(Key{t0, v0, slope, slope, false});
  c.AddKey(Key{t1, v1, slope, slope, false});
  return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  c.AddKey(Key{t0, v0, 0, 0, false});
  c.AddKey(Key{t1, v1, 0, 0, false});
  return c;
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Key{time, value, 0, 0, true}); }

int AnimationCurve::AddKey(Key key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Key& k, float t) { return k.time < t; });
  int index = static_cast<int>(it - keys_.begin());
  // One key per time: an equal time replaces the old key, which keeps the segments longer than
  // zero.
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    keys_.insert(it, key);
  }
  UpdateAutoTangents();
  return index;
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= static_cast<int>(keys_.size())) return;
  keys_.erase(keys_.begin() + index);
  UpdateAutoTangents();
}

void AnimationCurve::UpdateAutoTangents() {
  const size_t n = keys_.size();
  for (size_t i = 0; i < n; ++i) {
    Key& k = keys_[i];
    if (!k.autoTangent) continue;
    float slope = 0;  // flat at both ends, so the curve settles on its end values
    if (i > 0 && i + 1 < n) {
      float dt = keys_[i + 1].time - keys_[i - 1].time;
      // The slope runs between the two neighbours: with keys (0,0), (1,2) and (4,6) the middle one
      // gets 6 / 4 = 1.5.
      slope = dt > 0 ? (keys_[i + 1].value - keys_[i - 1].value) / dt : 0;
    }
    k.inTangent = k.outTangent = slope;
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The end checks above guarantee a key on both sides, so it - 1 is valid.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time, so dt scales them to the 0 to 1 range of s. EaseInOut(0,
  // 0, 1, 1) at 0.25 has flat tangents and gives h01 = 0.15625.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
