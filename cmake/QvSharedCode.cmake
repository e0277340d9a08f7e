# Tests, tools and benchmarks link the instrument's shared-code library and borrow its include
# paths and definitions; linking the JUCE module targets again would compile JUCE a second time.
# They compile with the plug-in's warnings and its symbol visibility (JUCE builds the shared code with
# hidden symbols): the JUCE headers that several of them precompile once with the shared code carry
# that visibility, and a class of theirs compiled with another one that holds or derives from a JUCE
# class would warn (-Wattributes) in every source that sees it.
function(qv_link_shared_code target)
    target_link_libraries(${target} PRIVATE QvTrenzo juce::juce_recommended_warning_flags)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:QvTrenzo,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:QvTrenzo,COMPILE_DEFINITIONS>)
    foreach(property C_VISIBILITY_PRESET CXX_VISIBILITY_PRESET VISIBILITY_INLINES_HIDDEN)
        get_target_property(value QvTrenzo ${property})
        set_target_properties(${target} PROPERTIES ${property} "${value}")
    endforeach()
endfunction()
