#pragma once
#include <juce_core/juce_core.h>
#include <vector>

/** Lists a folder tree for the preset menus and the browser: hidden entries left out, every level
    sorted by full path ignoring case, sub-folders before files.

    Symbolic links to folders are followed, but never into a cycle: a folder whose resolved path
    was already listed in this scan is left out (so a link back to an ancestor, or a second link to
    a folder already shown, adds nothing), and the tree stops at `maxDepth` levels below the root.

    Usage:
        const auto tree = QvFolderScan::scan (folder, "*.zip");
        for (auto& sub : tree.subFolders) ...   // sub.folder, sub.subFolders, sub.files
        for (auto& f : tree.files) ...
        const auto flat = QvFolderScan::flatten (tree);   // the files in menu order */
class QvFolderScan
{
public:
    static constexpr int maxDepth = 32;

    struct Folder
    {
        juce::File folder;
        std::vector<Folder> subFolders;
        juce::Array<juce::File> files;
    };

    /** The tree under `root`; files match `wildcard` (patterns separated by ';' or ','). A root that
        is not an existing folder gives an empty tree. */
    static Folder scan (const juce::File& root, const juce::String& wildcard);

    /** One level only: the folder's sub-folders (hidden ones left out), sorted. */
    static juce::Array<juce::File> listSubFolders (const juce::File& folder);

    /** One level only: the folder's files matching `wildcard` (hidden ones left out), sorted. A
        folder whose name matches is not a file and is not listed. */
    static juce::Array<juce::File> listFiles (const juce::File& folder, const juce::String& wildcard);

    /** Every file of the tree in its listing order: each sub-folder's files (depth first) before
        the folder's own. */
    static juce::Array<juce::File> flatten (const Folder& tree);

    /** Sorts by full path, ignoring case: the order of every listing here. */
    static void sortByPath (juce::Array<juce::File>& files);

    /** The path with every link resolved, for telling whether two folders are one. */
    static juce::String resolvedPath (const juce::File& folder);
};
