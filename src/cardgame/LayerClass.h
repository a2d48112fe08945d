// A table layer module as the table scene asks for it: something that makes the layer, given
// the loader of this start and the argument of the request (empty when there is none).
//
// A layer registers itself with `defineLayer<T>(loader, "TrelMoor.views.Name")`. T::create may
// take any of: (), (Loader&), (const std::any&), (Loader&, const std::any&), (const A*) or
// (Loader&, const A*); a LayerEx subclass is made by LayerEx::create<T>. The pointer forms get the argument when it holds an A and null when it is
// empty or of another kind (a wrong kind counts as none).
#pragma once

#include "cardgame/Loader.h"

#include "engine/nodes/Node.h"

#include <any>
#include <functional>
#include <memory>
#include <string>

namespace TrelMoor {

struct LayerClass {
    std::function<engine::NodePtr(Loader&, const std::any& argument)> create;
};

namespace detail {
template <class F>
struct CreateArgument {};
template <class R, class A>
struct CreateArgument<R (*)(const A*)> {
    using type = A;
};
template <class R, class A>
struct CreateArgument<R (*)(Loader&, const A*)> {
    using type = A;
};
} // namespace detail

template <class T>
LayerClass layerClassOf()
{
    return LayerClass{[](Loader& loader, const std::any& argument) -> engine::NodePtr {
        if constexpr (requires { T::template create<T>(loader, argument); })
            return T::template create<T>(loader, argument); // a LayerEx subclass
        else if constexpr (requires { T::create(loader, argument); })
            return T::create(loader, argument);
        else if constexpr (requires { T::create(argument); })
            return T::create(argument);
        else if constexpr (requires { T::create(loader); })
            return T::create(loader);
        else if constexpr (requires { T::create(); })
            return T::create();
        else {
            using A = typename detail::CreateArgument<decltype(&T::create)>::type;
            const A* typed = std::any_cast<A>(&argument);
            if constexpr (requires { T::create(loader, typed); })
                return T::create(loader, typed);
            else
                return T::create(typed);
        }
    }};
}

// Defines `name` on the loader as the layer class of T.
template <class T>
[[nodiscard]] Loader::Registration defineLayer(Loader& loader, std::string name)
{
    return loader.define<LayerClass>(std::move(name),
                                     [](Loader&) { return std::make_shared<LayerClass>(layerClassOf<T>()); });
}

} // namespace TrelMoor
