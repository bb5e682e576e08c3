// Browser services the engine calls from C++ (WebXR, storage, links).
mergeInto(LibraryManager.library, {});
