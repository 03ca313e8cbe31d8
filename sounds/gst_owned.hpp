#pragma once

// Owners for GStreamer's objects and structures, beside core/glib/owned.hpp's for GLib's.

#include <gst/gst.h>

#include <memory>

namespace zvr {

struct GstObjectUnref {
  void operator()(gpointer object) const { gst_object_unref(object); }
};
template <typename T>
using GstPtr = std::unique_ptr<T, GstObjectUnref>;

struct GstStructureFree {
  void operator()(GstStructure* structure) const { gst_structure_free(structure); }
};
using GstStructurePtr = std::unique_ptr<GstStructure, GstStructureFree>;

}  // namespace zvr
