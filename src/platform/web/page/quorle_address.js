// The address bar and the page's title follow the article shown: each article the
// reader opens is an entry of the browser's history (#name.pml), so that the
// browser's back button goes back in the viewer and its forward button opens the
// article again. The viewer reports every change with the depth of its back stack;
// the browser's entries carry the same depth.

// The one way the page asks the program for an article (an address, the browser's
// forward button, a link of the text layer): only a plain article name with an
// optional anchor is taken, so that nothing on the page can make the viewer open
// another site, play music or quit. Returns the name, or null.
export function plainArticle(target) {
    return typeof target === 'string' && /^[A-Za-z0-9_\-][A-Za-z0-9_.\-\/]*\.pml(#[A-Za-z0-9_.\-]+)?$/.test(target) &&
           !target.includes('..') ? target : null;
}

export function addressFollower(program, goBack) {
    let magazine = '';
    let depth = 0;
    let expectedPops = 0;   // entries the page itself stepped back over

    function title(articleTitle) {
        if (!magazine) return articleTitle || document.title;
        return articleTitle && articleTitle !== magazine ? `${articleTitle} \u2013 ${magazine}` : magazine;
    }

    let target = 0;         // the depth the browser's back or forward button asked for

    function note(name, articleTitle, newDepth, how) {
        const state = {quorle: newDepth, name};
        history[how](state, '', '#' + encodeURI(name));
    }

    // The viewer shows `name` with `newDepth` articles on its back stack.
    function shown(name, articleTitle, newDepth) {
        if (newDepth === 1 && articleTitle) magazine = articleTitle;
        document.title = title(articleTitle);
        window.quorleArticle = {name, title: articleTitle, depth: newDepth};
        const previous = depth;
        depth = newDepth;
        if (target) {
            // Stepping back one article at a time to the entry the browser shows.
            if (newDepth > target && newDepth < previous) return goBack();
            target = 0;
            return note(name, articleTitle, newDepth, 'replaceState');
        }
        if (previous === 0 || newDepth === previous) return note(name, articleTitle, newDepth, 'replaceState');
        if (newDepth > previous) return note(name, articleTitle, newDepth, 'pushState');
        // The viewer went back by itself (Escape, the right button): so does the browser.
        expectedPops++;
        history.go(newDepth - previous);
    }

    window.addEventListener('popstate', event => {
        const state = event.state;
        if (expectedPops > 0) {
            expectedPops--;
            return;
        }
        if (!state || !state.quorle || state.quorle === depth) return;
        target = state.quorle;
        if (state.quorle < depth) goBack();
        else if (plainArticle(state.name)) program.openArticle(state.name);
    });

    return {shown};
}
