/*
 * Reads a folder tree into nested Folder nodes, each with its sorted files and subfolders, and can
 * flatten it into one list. scan starts the recursion in addTree, which shares one set of resolved
 * paths across the whole walk so that links can't repeat a folder. The depth limit bounds the
 * recursion as well.
 */
#include "core/QvFolderScan.h"
#include <filesystem>
#include <set>

namespace
{
// The caller must have put the node's own resolved path in seen; here only its subfolders are
// added.
void addTree (QvFolderScan::Folder& node, const juce::String& wildcard, int depth, std::set<juce::String>& seen)
{
    // The root has depth 0, so a folder at maxDepth still lists its files but not its subfolders.
    if (depth < QvFolderScan::maxDepth)
    {
        for (const auto& sub : QvFolderScan::listSubFolders (node.folder))
        {
            // Each real folder once: a link back up the tree, or to a folder listed already, adds nothing.
            if (! seen.insert (QvFolderScan::resolvedPath (sub)).second)
                continue;

            QvFolderScan::Folder child;
            child.folder = sub;
            addTree (child, wildcard, depth + 1, seen);
            node.subFolders.push_back (std::move (child));
        }
    }

    node.files = QvFolderScan::listFiles (node.folder, wildcard);
}

void flattenInto (const QvFolderScan::Folder& node, juce::Array<juce::File>& out)
{
    for (const auto& sub : node.subFolders)
        flattenInto (sub, out);
    out.addArray (node.files);
}
} // namespace

juce::String QvFolderScan::resolvedPath (const juce::File& folder)
{
    std::error_code error;
    // canonical follows links and needs the path to exist; the error_code form reports failure
    // without throwing, and the path is then used as given.
    const auto resolved = std::filesystem::canonical (std::filesystem::u8path (folder.getFullPathName().toStdString()), error);
    return error ? folder.getFullPathName() : juce::String::fromUTF8 (resolved.u8string().c_str());
}

juce::Array<juce::File> QvFolderScan::listSubFolders (const juce::File& folder)
{
    if (! folder.isDirectory())
        return {};

    auto found = folder.findChildFiles (juce::File::findDirectories | juce::File::ignoreHiddenFiles, false, "*",
                                        juce::File::FollowSymlinks::noCycles);
    // findChildFiles promises no order, and the order also decides which of two links to one
    // folder is kept.
    sortByPath (found);
    return found;
}

juce::Array<juce::File> QvFolderScan::listFiles (const juce::File& folder, const juce::String& wildcard)
{
    if (! folder.isDirectory())
        return {};

    auto found = folder.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false, wildcard,
                                        juce::File::FollowSymlinks::noCycles);
    sortByPath (found);
    return found;
}

QvFolderScan::Folder QvFolderScan::scan (const juce::File& root, const juce::String& wildcard)
{
    Folder tree;
    tree.folder = root;

    if (! root.isDirectory())
        return tree;

    // Seeded with the root, so that a link back to it is skipped.
    std::set<juce::String> seen { resolvedPath (root) };
    addTree (tree, wildcard, 0, seen);
    return tree;
}

juce::Array<juce::File> QvFolderScan::flatten (const Folder& tree)
{
    juce::Array<juce::File> out;
    flattenInto (tree, out);
    return out;
}

void QvFolderScan::sortByPath (juce::Array<juce::File>& files)
{
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
    });
}
