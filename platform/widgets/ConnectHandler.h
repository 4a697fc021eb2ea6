#pragma once

#include "KestroApplication.h"

#include <QObject>

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace connect_handler_detail {

template <typename Call, typename Arguments, typename Indices> struct TakesFirst;
template <typename Call, typename Arguments, std::size_t... Index>
struct TakesFirst<Call, Arguments, std::index_sequence<Index...>>
    : std::is_invocable<Call&, std::tuple_element_t<Index, Arguments>&...> {
};

// How many of the signal's arguments the handler takes: the most it can be called with.
template <typename Call, typename Arguments, std::size_t Count = std::tuple_size_v<Arguments>>
constexpr std::size_t ArgumentsTaken()
{
    if constexpr (TakesFirst<Call, Arguments, std::make_index_sequence<Count>>::value)
        return Count;
    else {
        static_assert(Count > 0, "the handler takes no arguments the signal gives");
        return ArgumentsTaken<Call, Arguments, Count - 1>();
    }
}

template <typename Call, typename Arguments, std::size_t... Index>
void CallWithFirst(Call& call, Arguments& arguments, std::index_sequence<Index...>)
{
    std::invoke(call, std::get<Index>(arguments)...);
}

// A member function bound to its object.
template <typename Receiver, typename Handler> struct BoundMember {
    Receiver* receiver;
    Handler handler;
    template <typename... Arguments>
    auto operator()(Arguments&&... arguments) const
        -> decltype(std::invoke(handler, receiver, std::forward<Arguments>(arguments)...))
    {
        return std::invoke(handler, receiver, std::forward<Arguments>(arguments)...);
    }
};

// A member function bound to its object; a callable as it is.
template <typename Receiver, typename Handler> auto Bind(Receiver* receiver, Handler handler)
{
    if constexpr (std::is_member_function_pointer_v<Handler>)
        return BoundMember<Receiver, Handler>{receiver, handler};
    else
        return handler;
}

} // namespace connect_handler_detail

// Connects a window's handler to a signal, as QObject::connect does, and runs the handler as
// a step (RunStep): an error it raises is shown in the error box and the window goes on. Qt
// leaves undefined what an exception thrown through its signal and event code does, so none
// may leave a handler. The handler is a member function of the receiver or a callable, and
// takes as many of the signal's arguments as it needs, from the first.
template <typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection ConnectHandler(const typename QtPrivate::FunctionPointer<Signal>::Object* sender,
                                       Signal signal, Receiver* receiver, Handler handler)
{
    auto call = connect_handler_detail::Bind(receiver, std::move(handler));
    return QObject::connect(sender, signal, receiver, [call](const auto&... arguments) mutable {
        auto given = std::forward_as_tuple(arguments...);
        using Given = decltype(given);
        RunStep([&] {
            connect_handler_detail::CallWithFirst(
                call, given,
                std::make_index_sequence<connect_handler_detail::ArgumentsTaken<decltype(call), Given>()>());
        });
    });
}
