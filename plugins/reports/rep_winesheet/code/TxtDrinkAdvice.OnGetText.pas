procedure TxtDrinkAdviceOnGetText(var Text: String);
begin
  Text := DrinkAdvice(WindowStart, WindowEnd, ThisYear);
end;
