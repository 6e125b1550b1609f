#pragma once

#include "analysis/real.h"

// The chain's disks; its shafts are one fewer.
inline constexpr int disk_count = 3;

// The chain of three disks and two shafts, made from the five values as
// read and nothing else. What the analysis needs of it besides, the largest
// value of each kind and every value divided by it, is set when it is made,
// so no chain can be analysed without them. Disks are numbered 1 to 3 and
// shafts 1 and 2 as the dialogue numbers them: shaft i joins disks i and
// i + 1.
class disk_chain {
  public:
    // In the order the dialogue asks for them.
    disk_chain(real j1, real k1, real j2, real k2, real j3);

    // The values as read: the positive path and its exact decisions work on
    // them.
    real typed_inertia(int disk) const { return typed_inertia_[disk - 1]; }
    real typed_stiffness(int shaft) const { return typed_stiffness_[shaft - 1]; }
    // Each divided by the largest of its kind: the matrices and the general
    // path read these.
    real scaled_inertia(int disk) const { return scaled_inertia_[disk - 1]; }
    real scaled_stiffness(int shaft) const { return scaled_stiffness_[shaft - 1]; }
    // The largest typed values, which carry the scale back to Hz: 0 where no
    // value of the kind is positive, and never a NaN.
    real max_inertia() const { return max_inertia_; }
    real max_stiffness() const { return max_stiffness_; }

  private:
    real typed_inertia_[disk_count];
    real typed_stiffness_[disk_count - 1];
    real max_inertia_;
    real max_stiffness_;
    real scaled_inertia_[disk_count];
    real scaled_stiffness_[disk_count - 1];
};
