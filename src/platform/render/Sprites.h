#pragma once
// The images a UI Image may name, all made in code: "circle" (a filled disc), "ring" (its rim),
// "glow" (a soft round spot), "logo" (the product name in large type inside an orbit), and any
// a scene registers. An unknown name is one warning; the image is then a plain fill.

#include <memory>
#include <string>

namespace sg {

class Texture;

class Sprites {
public:
    static const Texture* Find(const std::string& name);  // null when unknown
    static void Register(const std::string& name, std::shared_ptr<Texture> texture);
};

}  // namespace sg
