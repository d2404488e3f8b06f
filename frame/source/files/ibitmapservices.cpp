#include "files/ibitmapservices.h"

#include <atomic>

namespace {

std::atomic<IBitmapServices*> registered{nullptr};

}  // namespace

IBitmapServices* IBitmapServices::get() { return registered.load(std::memory_order_acquire); }

IBitmapServices* IBitmapServices::set(IBitmapServices* services) {
    return registered.exchange(services, std::memory_order_acq_rel);
}
